#include "KeldForms.h"
#include "KeldGlassButton.h"
#include "KeldGlassFace.h"
#include "KeldTestMain.h"
#include "PropertySetterCheck.h"

#include <QLineEdit>
#include <QSignalSpy>

namespace {
// A form under test: TKeldForm's constructor is public, the form needs no resource.
class PlainForm : public TKeldForm {
public:
    PlainForm() { resize(300, 200); }
};

bool showAndActivate(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
} // namespace
Q_DECLARE_METATYPE(TKeldGlassGlyphSide)
Q_DECLARE_METATYPE(TKeldButtonKind)

class TestKeldGlassButton : public QObject {
    Q_OBJECT

private slots:
    void faceGeometry_data();
    void faceGeometry();
    void faceColours_data();
    void faceColours();
    void settersChangeOnlyWhatDiffers_data();
    void settersChangeOnlyWhatDiffers();
    void hiddenCaptionKeepsMnemonic_data();
    void hiddenCaptionKeepsMnemonic();
    void hiddenCaptionIsNotDrawn();
    void escapeClicksCancel_data();
    void escapeClicksCancel();
};

void TestKeldGlassButton::faceGeometry_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TKeldButtonKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("captionVisible");
    QTest::addColumn<bool>("centered");
    QTest::addColumn<TKeldGlassGlyphSide>("side");
    QTest::addColumn<bool>("showGlyph");
    QTest::addColumn<bool>("showText");
    QTest::addColumn<QRectF>("glyphBox");
    QTest::addColumn<QRect>("textBox");

    // Glyph and caption keep 4 pixels from the edges; the glyph is square, as high as that
    // leaves but at most 24, and 2 pixels from the caption.
    const auto left = TKeldGlassGlyphSide::Left;
    const auto right = TKeldGlassGlyphSide::Right;
    const QString save = QStringLiteral("Salveaza DBPARAMS.ini");
    QTest::newRow("the save button: glyph right of the caption")
        << QSize(234, 35) << mkSagDown << save << true << false << right << true << true
        << QRectF(205, 5, 24, 24) << QRect(4, 4, 200, 27);
    QTest::newRow("glyph left of the caption")
        << QSize(234, 35) << mkSagDown << save << true << false << left << true << true
        << QRectF(4, 5, 24, 24) << QRect(30, 4, 200, 27);
    QTest::newRow("centred: the glyph in the middle, the caption over all of it")
        << QSize(234, 35) << mkSagDown << save << true << true << right << true << true
        << QRectF(104, 5, 24, 24) << QRect(4, 4, 226, 27);
    QTest::newRow("no caption: the glyph alone in the middle")
        << QSize(41, 41) << mkXRosu << QString() << true << false << left << true << false
        << QRectF(8, 8, 24, 24) << QRect(4, 4, 33, 33);
    QTest::newRow("hidden caption: as without one")
        << QSize(41, 41) << mkXRosu << QStringLiteral("&Iesire") << false << false << left << true
        << false << QRectF(8, 8, 24, 24) << QRect(4, 4, 33, 33);
    QTest::newRow("a kind without a picture leaves the caption all the room")
        << QSize(80, 30) << mkCustom << QStringLiteral("OK") << true << false << left << false
        << true << QRectF(4, 3, 22, 22) << QRect(4, 4, 72, 22);
    QTest::newRow("a low button: the glyph takes the inner height, on half pixels")
        << QSize(100, 19) << mkXRosu << QStringLiteral("Iesire") << true << false << left << true
        << true << QRectF(4, 3.5, 11, 11) << QRect(17, 4, 79, 11);
    QTest::newRow("a low button, glyph right")
        << QSize(100, 19) << mkXRosu << QStringLiteral("Iesire") << true << false << right << true
        << true << QRectF(84, 3.5, 11, 11) << QRect(4, 4, 79, 11);
}

void TestKeldGlassButton::faceGeometry() {
    QFETCH(QSize, size);
    QFETCH(TKeldButtonKind, kind);
    QFETCH(QString, caption);
    QFETCH(bool, captionVisible);
    QFETCH(bool, centered);
    QFETCH(TKeldGlassGlyphSide, side);

    TKeldGlassFaceState state;
    state.Size = size;
    state.Color = QColor(100, 100, 100);
    state.Kind = kind;
    state.Caption = caption;
    state.CaptionVisible = captionVisible;
    state.Centered = centered;
    state.GlyphSide = side;
    const TKeldGlassFace face = GlassFace(state);

    QTEST(face.ShowGlyph, "showGlyph");
    QTEST(face.ShowText, "showText");
    QTEST(face.GlyphBox, "glyphBox");
    QTEST(face.TextBox, "textBox");
    QCOMPARE(face.Kind, kind);
    QCOMPARE(face.Caption, caption);
    // The outline runs through the middle of the edge pixels; the focus frame 2 pixels inside.
    QCOMPARE(face.Body, QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    QCOMPARE(face.FocusFrame, QRectF(2.5, 2.5, size.width() - 5, size.height() - 5));
    QCOMPARE(face.CornerRadius, 4.0);
}

void TestKeldGlassButton::faceColours_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("lightButton");
    QTest::addColumn<int>("face");      // grey level of the face
    QTest::addColumn<int>("text");      // grey level of the caption
    QTest::addColumn<int>("highlight"); // grey level at the top of the gradient

    // A grey face of 100 with a white caption. A lighter or darker grey scales the level:
    // 115% when hovered, 1/1.2 when pressed (83), 130% when disabled, whose caption is the face
    // darkened by 1.5 (87); the top of the glass is 160% of the face, 135% without LightButton.
    QTest::newRow("normal") << true << false << false << true << 100 << 255 << 160;
    QTest::newRow("hovered") << true << false << true << true << 115 << 255 << 184;
    QTest::newRow("pressed") << true << true << false << true << 83 << 255 << 133;
    QTest::newRow("pressed beats hovered") << true << true << true << true << 83 << 255 << 133;
    QTest::newRow("disabled beats both") << false << true << true << true << 130 << 87 << 208;
    QTest::newRow("without LightButton") << true << false << false << false << 100 << 255 << 135;
}

void TestKeldGlassButton::faceColours() {
    QFETCH(bool, enabled);
    QFETCH(bool, down);
    QFETCH(bool, hovered);
    QFETCH(bool, lightButton);
    QFETCH(int, face);
    QFETCH(int, text);
    QFETCH(int, highlight);

    TKeldGlassFaceState state;
    state.Size = QSize(80, 30);
    state.Color = QColor(100, 100, 100);
    state.FontColor = QColor(255, 255, 255);
    state.Enabled = enabled;
    state.Down = down;
    state.Hovered = hovered;
    state.LightButton = lightButton;
    state.Focused = true;
    const TKeldGlassFace glass = GlassFace(state);

    const auto grey = [](int level) { return qRgb(level, level, level); };
    QCOMPARE(glass.Face.rgb(), grey(face));
    QCOMPARE(glass.Text.rgb(), grey(text));
    QVERIFY(glass.ShowFocus);
    QCOMPARE(glass.Gradient.size(), 4);
    QCOMPARE(glass.Gradient.first().first, 0.0);
    QCOMPARE(glass.Gradient.first().second.rgb(), grey(highlight));
    // The step in the middle of the glass, and the face's own colour below it.
    QCOMPARE(glass.Gradient[1].first, 0.48);
    QCOMPARE(glass.Gradient[2].first, 0.52);
    QCOMPARE(glass.Gradient[2].second.rgb(), grey(face));
    QCOMPARE(glass.Gradient.last().first, 1.0);
}

void TestKeldGlassButton::settersChangeOnlyWhatDiffers_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("changed");
    QTest::addColumn<bool>("shown");

    QTest::newRow("Kind") << QByteArray("Kind") << QVariant::fromValue(mkXRosu) << true;
    QTest::newRow("Cancel") << QByteArray("Cancel") << QVariant(true) << false;
    QTest::newRow("ModalResult") << QByteArray("ModalResult") << QVariant(2) << false;
    QTest::newRow("ButtonLayout") << QByteArray("ButtonLayout")
                                  << QVariant::fromValue(TKeldGlassButton::blGlyphRight) << true;
    QTest::newRow("TipBulina") << QByteArray("TipBulina") << QVariant(3) << false;
    QTest::newRow("LightButton") << QByteArray("LightButton") << QVariant(false) << true;
    QTest::newRow("CaptionVisible") << QByteArray("CaptionVisible") << QVariant(false) << true;
    QTest::newRow("Centered") << QByteArray("Centered") << QVariant(true) << true;
    QTest::newRow("Color") << QByteArray("Color") << QVariant(TColor(0x2060C0)) << true;
    QTest::newRow("FontColor") << QByteArray("FontColor") << QVariant(clWhite) << true;
    QTest::newRow("Glyph_MaskColor") << QByteArray("Glyph_MaskColor") << QVariant(clRed) << false;
}

void TestKeldGlassButton::settersChangeOnlyWhatDiffers() {
    QFETCH(QByteArray, property);
    QFETCH(QVariant, changed);
    QFETCH(bool, shown);

    QWidget window;
    window.resize(200, 60);
    auto* button = new TKeldGlassButton(&window);
    button->setFocusPolicy(Qt::NoFocus);
    button->setText(QStringLiteral("&Salveaza"));
    button->setGeometry(10, 10, 120, 35);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CheckPropertySetter(*button, property.constData(), changed, shown);
}

void TestKeldGlassButton::hiddenCaptionKeepsMnemonic_data() {
    QTest::addColumn<bool>("captionVisible");
    QTest::newRow("caption shown") << true;
    QTest::newRow("caption hidden") << false;
}

void TestKeldGlassButton::hiddenCaptionKeepsMnemonic() {
    QFETCH(bool, captionVisible);
    PlainForm form;
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(10, 10, 120, 24);
    auto* button = new TKeldGlassButton(&form);
    button->setText(QStringLiteral("&e"));
    button->setCaptionVisible(captionVisible);
    button->setGeometry(10, 50, 80, 30);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QVERIFY(showAndActivate(form));
    edit->setFocus();

    // A mnemonic animates the click: the signal comes when the button is released.
    QTest::keyClick(&form, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(clicks.size(), 1);
    // A plain E is typed into the edit, it is no shortcut.
    QTest::keyClick(edit, Qt::Key_E);
    QTest::qWait(200);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(edit->text(), QStringLiteral("e"));
}

void TestKeldGlassButton::hiddenCaptionIsNotDrawn() {
    QWidget window;
    window.resize(300, 100);
    auto makeButton = [&](const QString& text, bool captionVisible, int x) {
        auto* button = new TKeldGlassButton(&window);
        button->setFocusPolicy(Qt::NoFocus);
        button->setKind(mkXRosu);
        button->setText(text);
        button->setCaptionVisible(captionVisible);
        button->setGeometry(x, 10, 90, 30);
        return button;
    };
    TKeldGlassButton* shown = makeButton(QStringLiteral("&Exit"), true, 0);
    TKeldGlassButton* hidden = makeButton(QStringLiteral("&Exit"), false, 100);
    TKeldGlassButton* empty = makeButton(QString(), true, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage withoutCaption = hidden->grab().toImage();
    QVERIFY(shown->grab().toImage() != withoutCaption);
    // Without its caption the button looks like one with no text: glyph and face only.
    QCOMPARE(withoutCaption, empty->grab().toImage());

    hidden->setCaptionVisible(true);
    QCOMPARE(hidden->grab().toImage(), shown->grab().toImage());
}

void TestKeldGlassButton::escapeClicksCancel_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("inHiddenPanel");
    QTest::addColumn<bool>("focusInEdit");
    QTest::addColumn<bool>("clicked");

    QTest::newRow("Cancel button") << true << false << false << false << false << true;
    QTest::newRow("Cancel button, focus in an edit")
        << true << false << false << false << true << true;
    QTest::newRow("hidden Cancel button") << true << true << false << false << false << false;
    QTest::newRow("disabled Cancel button") << true << false << true << false << false << false;
    QTest::newRow("Cancel button on a hidden panel")
        << true << false << false << true << false << false;
    QTest::newRow("no Cancel button") << false << false << false << false << false << false;
}

void TestKeldGlassButton::escapeClicksCancel() {
    QFETCH(bool, cancel);
    QFETCH(bool, hidden);
    QFETCH(bool, disabled);
    QFETCH(bool, inHiddenPanel);
    QFETCH(bool, focusInEdit);
    QFETCH(bool, clicked);

    PlainForm form;
    auto* edit = new QLineEdit(&form);
    edit->setGeometry(10, 10, 120, 24);
    auto* panel = new QWidget(&form);
    panel->setGeometry(0, 100, 300, 100);
    auto* button = new TKeldGlassButton(panel);
    button->setText(QStringLiteral("Close"));
    button->setGeometry(10, 10, 80, 30);
    button->setCancel(cancel);
    button->setVisible(!hidden);
    button->setEnabled(!disabled);
    panel->setVisible(!inHiddenPanel);
    auto* other = new TKeldGlassButton(&form);
    other->setText(QStringLiteral("Other"));
    other->setGeometry(150, 10, 80, 30);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QSignalSpy otherClicks(other, &QAbstractButton::clicked);
    QVERIFY(showAndActivate(form));
    if (focusInEdit)
        edit->setFocus();

    // Esc in an edit is not the edit's key: it goes on to the form.
    QTest::keyClick(focusInEdit ? static_cast<QWidget*>(edit) : &form, Qt::Key_Escape);
    QCOMPARE(clicks.size(), clicked ? 1 : 0);
    QCOMPARE(otherClicks.size(), 0);
    QVERIFY(form.isVisible());
}

KEP_TEST_MAIN(TestKeldGlassButton)
#include "tst_keldglassbutton.moc"
