/*
 * Tests TKeldGlassButton through its setters and defaults, the caption and glyph placement,
 * mnemonics and Esc, modal results, accessibility and bigger fonts, and mostly through what it
 * draws. Most tests show a small window and read pixels from grab(). stateFaces gives the normal,
 * lighted and pressed frames three solid colours, so a single pixel tells which cached face was
 * drawn, and FaceStatus tells which faces are built. Lighting is checked against the global
 * LightedButton, which holds at most one button. PaintCounter and settle let a test count the
 * paints a call causes. init moves the cursor away so that a hover from one test does not light
 * the next test's buttons.
 */
#include "KeldButtonLayout.h"
#include "KeldForms.h"
#include "KeldGlassButton.h"
#include "KeldTestMain.h"
#include "PropertySetterCheck.h"

#include <QAccessible>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

namespace {
// A form under test: TKeldForm's constructor is public, the form needs no resource.
class PlainForm : public TKeldForm {
public:
    // The 300 × 200 size leaves room for what the tests place on the form, such as the panel in
    // escapeClicksCancel at y 100 and 100 pixels high.
    PlainForm() { resize(300, 200); }
};

// Three solid 9 × 9 face frames: normal, lighted, pressed.
const QRgb normalFace = qRgb(10, 20, 30);
// The three colours differ, so a pixel read from the button shows which frame the face came from.
const QRgb lightedFace = qRgb(40, 50, 60);
const QRgb pressedFace = qRgb(70, 80, 90);
// Frame k fills columns 9k to 9k + 8; for example, the lighted frame is columns 9 to 17. The order
// normal, lighted, pressed matches the button's default NumGlyphs of 3.
QImage stateFaces() {
    QImage faces(27, 9, QImage::Format_RGB32);
    const QRgb colours[] = {normalFace, lightedFace, pressedFace};
    for (int frame = 0; frame < 3; ++frame) {
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x)
                faces.setPixel(9 * frame + x, y, colours[frame]);
        }
    }
    return faces;
}

// A 60 × 30 glass button at (10, 10) in a 200 × 60 window, with the three state faces.
struct FaceButtonWindow {
    // The faces are set before the window is shown, so the first paint already uses them.
    FaceButtonWindow() {
        window.resize(200, 60);
        button->setGeometry(10, 10, 60, 30);
        button->setGlyph_BtnFace(stateFaces());
    }
    QWidget window;
    // The button is created in its default member initialiser. This runs after window, which is
    // declared first, and the window owns and deletes the button.
    TKeldGlassButton* button = new TKeldGlassButton(&window);
};

// grab() renders the widget on every call, so the pixel reflects the button's state at the moment
// of the call.
QRgb pixelAt(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixel(at);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    // The object installs itself as the widget's event filter, so it counts only paints that
    // happen after it is constructed.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every paint still reach the widget and be drawn.
        return false;
    }
};

// Three rounds of delivering posted events and then processing. An event posted while one round
// runs, such as an update scheduled by a handler, is delivered by the next round.
// changeBulinaDoesNotRepaint uses this to finish pending paints before it starts counting.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Focus, keyboard input, mnemonics and Esc need an active window. The return value says whether
// the window became active, for use in QVERIFY.
bool showAndActivate(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
} // namespace
// Lets TKeldButtonKind serve as a QTest column type.
Q_DECLARE_METATYPE(TKeldButtonKind)

class TestKeldGlassButton : public QObject {
    Q_OBJECT

private slots:
    // Tests of hovering leave the cursor over where the next test's buttons appear.
    void init() { QCursor::setPos(2000, 2000); }
    void settersChangeOnlyWhatDiffers_data();
    void settersChangeOnlyWhatDiffers();
    void hiddenCaptionKeepsMnemonic_data();
    void hiddenCaptionKeepsMnemonic();
    void hiddenCaptionIsNotDrawn();
    void escapeClicksCancel_data();
    void escapeClicksCancel();
    void constructorSetUp();
    void kindGivesItsDefaults_data();
    void kindGivesItsDefaults();
    void faceCacheFollowsState();
    void changeBulinaDoesNotRepaint();
    void glyphFollowsANewCaption();
    void hoveringLightsOneButtonAtATime();
    void focusLightsAndTabbingAwayUnlights();
    void lightingAnotherUnlightsTheFirst();
    void keyboardClickShowsPressedFace_data();
    void keyboardClickShowsPressedFace();
    void mouseClickIsNotForcedDown();
    void captionMarker_data();
    void captionMarker();
    void emptyCaptionCentres();
    void saveButtonPutsGlyphRightOfCaption();
    void panelColourShowsAround_data();
    void panelColourShowsAround();
    void modalResultClosesDialog_data();
    void modalResultClosesDialog();
    void accessibleNameIsCaptionWithoutAmpersands_data();
    void accessibleNameIsCaptionWithoutAmpersands();
    void coloredFaceArea();
    void biggerFontsOnLoad_data();
    void biggerFontsOnLoad();
};

// Each row names a property, a changed value and the shown flag passed to CheckPropertySetter. The
// flag is false only for Cancel, ModalResult and LightButton. Tag -9990 is one of the values
// captionMarker shows drawing a marker.
void TestKeldGlassButton::settersChangeOnlyWhatDiffers_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("changed");
    QTest::addColumn<bool>("shown");

    QTest::newRow("Kind") << QByteArray("Kind") << QVariant::fromValue(mkXRosu) << true;
    QTest::newRow("Cancel") << QByteArray("Cancel") << QVariant(true) << false;
    QTest::newRow("ModalResult") << QByteArray("ModalResult") << QVariant(2) << false;
    QTest::newRow("ButtonLayout") << QByteArray("ButtonLayout")
                                  << QVariant::fromValue(TKeldGlassButton::blGlyphRight) << true;
    QTest::newRow("TipBulina") << QByteArray("TipBulina") << QVariant(3) << true;
    QTest::newRow("LightButton") << QByteArray("LightButton") << QVariant(false) << false;
    QTest::newRow("CaptionVisible") << QByteArray("CaptionVisible") << QVariant(false) << true;
    QTest::newRow("Centered") << QByteArray("Centered") << QVariant(true) << true;
    QTest::newRow("Color") << QByteArray("Color") << QVariant(TColor(0x2060C0)) << true;
    QTest::newRow("FontColor") << QByteArray("FontColor") << QVariant(clWhite) << true;
    QTest::newRow("Glyph_MaskColor") << QByteArray("Glyph_MaskColor") << QVariant(clRed) << true;
    QTest::newRow("Glyph_UseColor") << QByteArray("Glyph_UseColor") << QVariant(true) << true;
    QTest::newRow("Glyph_Corner") << QByteArray("Glyph_Corner") << QVariant(true) << true;
    QTest::newRow("Glyph_BtnFace") << QByteArray("Glyph_BtnFace") << QVariant(stateFaces()) << true;
    QTest::newRow("Caption") << QByteArray("Caption") << QVariant(QStringLiteral("Other")) << true;
    QTest::newRow("Margin") << QByteArray("Margin") << QVariant(3) << true;
    QTest::newRow("Spacing") << QByteArray("Spacing") << QVariant(2) << true;
    QTest::newRow("CaptionOver") << QByteArray("CaptionOver") << QVariant(true) << true;
    QTest::newRow("UseBorderColor") << QByteArray("UseBorderColor") << QVariant(true) << true;
    QTest::newRow("Tag") << QByteArray("Tag") << QVariant(-9990) << true;
    QTest::newRow("ForcedDown") << QByteArray("ForcedDown") << QVariant(true) << true;
}

// Focus is turned off so it cannot light the button and change its drawing between checks. The
// window is exposed before the setter is checked.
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

// Focus is in the edit, so Alt+E must reach the button through its mnemonic "&e" whether or not
// the caption is drawn.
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
    // QTRY waits because the click arrives at the end of the animated press, after keyClick has
    // returned.
    QTRY_COMPARE(clicks.size(), 1);
    // A plain E is typed into the edit, it is no shortcut.
    QTest::keyClick(edit, Qt::Key_E);
    // The wait gives any click started by the plain E time to arrive before the count is read.
    QTest::qWait(200);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(edit->text(), QStringLiteral("e"));
}

// Three buttons of one kind and size stand side by side and differ only in text and in whether the
// caption is shown, so comparing their grabs isolates the hidden caption.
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
    // This button is the reference: the same kind with no text at all.
    TKeldGlassButton* empty = makeButton(QString(), true, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage withoutCaption = hidden->grab().toImage();
    QVERIFY(shown->grab().toImage() != withoutCaption);
    // Without its caption the button looks like one with no text: glyph and face only.
    QCOMPARE(withoutCaption, empty->grab().toImage());

    // With the caption shown again, the hidden button's image equals the shown one's, so nothing
    // else about it differed.
    hidden->setCaptionVisible(true);
    QCOMPARE(hidden->grab().toImage(), shown->grab().toImage());
}

// Each row changes one condition from the first row. Esc clicks the button only when Cancel is set
// and the button is visible, enabled and on a visible panel, and focus in an edit does not stop
// it.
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
    // The button sits on its own panel so the panel's visibility can hide it while the button's
    // own visibility is unchanged.
    auto* button = new TKeldGlassButton(panel);
    button->setText(QStringLiteral("Close"));
    button->setGeometry(10, 10, 80, 30);
    button->setCancel(cancel);
    button->setVisible(!hidden);
    button->setEnabled(!disabled);
    panel->setVisible(!inHiddenPanel);
    // A second button without Cancel. No row may click it with Esc.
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
    // In every row Esc leaves the form open. The Cancel button here keeps the default modal result
    // of 0.
    QVERIFY(form.isVisible());
}

// Margin and Spacing of -1, checked here, are the defaults from which the layout tests below
// compute where the glyph and caption go.
void TestKeldGlassButton::constructorSetUp() {
    TKeldGlassButton button;
    QCOMPARE(button.geometry(), QRect(0, 0, 120, 30));
    QCOMPARE(button.font().pointSize(), 8);
    QVERIFY(button.font().bold());
    QCOMPARE(button.Kind(), mkCustom);
    QCOMPARE(button.Caption(), QString());
    QCOMPARE(button.ModalResult(), 0);
    QVERIFY(button.CaptionVisible());
    QVERIFY(button.LightButton());
    QCOMPARE(button.TipBulina(), 0);
    QVERIFY(!button.CaptionOver());
    QVERIFY(!button.Centered());
    QCOMPARE(button.NumGlyphs(), 3);
    QCOMPARE(button.ButtonLayout(), TKeldGlassButton::blGlyphLeft);
    QCOMPARE(button.Margin(), -1);
    QCOMPARE(button.Spacing(), -1);
    QVERIFY(!button.UseBorderColor());
    QCOMPARE(button.UsedBorderColor(), TColor(16777215));
    QCOMPARE(button.SelFontColor, TColor(0));
    QVERIFY(!button.Glyph_UseColor());
    QVERIFY(!button.Glyph_Corner());
    QCOMPARE(button.FaceStatus(), 0);
    QVERIFY(button.SkipOverButton);
    QVERIFY(!button.ForcedDown());

    // The kind-taking constructor brings the kind's caption and modal result.
    TKeldGlassButton ok(nullptr, mkOK);
    QCOMPARE(ok.Kind(), mkOK);
    QCOMPARE(ok.Caption(), QStringLiteral("O&K"));
    QCOMPARE(ok.ModalResult(), 1);
    // CaptionNoShortcut is the caption with its ampersand removed: "O&K" gives "OK".
    QCOMPARE(ok.CaptionNoShortcut(), QStringLiteral("OK"));
}

// Each row builds a button of kind `from`, may set a caption or result by hand, then switches to
// kind `to`. A new kind brings its own caption and modal result, but a value set by hand stays. In
// the rows shown, mkSagDown clears both to empty and 0, while mkPrint1 keeps the previous ones.
void TestKeldGlassButton::kindGivesItsDefaults_data() {
    QTest::addColumn<TKeldButtonKind>("from");
    QTest::addColumn<TKeldButtonKind>("to");
    QTest::addColumn<QString>("setCaption");
    QTest::addColumn<int>("setResult");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("result");

    // A null string marks "no caption set". The expected captions are given as literals instead.
    const QString none;
    QTest::newRow("custom to OK") << mkCustom << mkOK << none << -1 << "O&K" << 1;
    QTest::newRow("OK to Close") << mkOK << mkClose << none << -1 << "I&esire" << 2;
    QTest::newRow("OK to a kind without defaults in the table")
        << mkOK << mkSagDown << none << -1 << "" << 0;
    QTest::newRow("OK to a kind past the table keeps both")
        << mkOK << mkPrint1 << none << -1 << "O&K" << 1;
    QTest::newRow("a set caption stays") << mkCustom << mkCancel << "Mine" << -1 << "Mine" << 2;
    QTest::newRow("a set result stays") << mkCustom << mkOK << none << 7 << "O&K" << 7;
    QTest::newRow("both set") << mkCustom << mkYesToAll << "Mine" << 0 << "Mine" << 0;
}

void TestKeldGlassButton::kindGivesItsDefaults() {
    QFETCH(TKeldButtonKind, from);
    QFETCH(TKeldButtonKind, to);
    QFETCH(QString, setCaption);
    QFETCH(int, setResult);
    QFETCH(QString, caption);
    QFETCH(int, result);

    TKeldGlassButton button(nullptr, from);
    // isNull is used rather than isEmpty, so only the null marker skips the call.
    if (!setCaption.isNull())
        button.setCaption(setCaption);
    // -1 marks "no result set". 0 counts as set, so the "both set" row keeps 0 after switching to
    // mkYesToAll.
    if (setResult >= 0)
        button.setModalResult(setResult);
    button.setKind(to);
    QCOMPARE(button.Kind(), to);
    QCOMPARE(button.Caption(), caption);
    QCOMPARE(button.ModalResult(), result);
}

// FaceStatus gains one bit per face built: 1 for normal, 2 for lighted, 4 for pressed, 8 for
// disabled. A face is built the first time it is drawn and then kept, so the bits only accumulate
// until a resize or a new face picture drops them to 0.
void TestKeldGlassButton::faceCacheFollowsState() {
    FaceButtonWindow shown;
    QWidget& window = shown.window;
    TKeldGlassButton* button = shown.button;
    // Without focus, only the mouse can light the button.
    button->setFocusPolicy(Qt::NoFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // (30, 15) is the centre of the 60 × 30 button.
    const QPoint centre(30, 15);

    QCOMPARE(pixelAt(button, centre), normalFace);
    QCOMPARE(button->FaceStatus(), 1);

    QTest::mouseMove(button, centre);
    // The button lights once the hover event has been delivered, not inside mouseMove, hence the
    // QTRY.
    QTRY_VERIFY(button->Lighted());
    QCOMPARE(pixelAt(button, centre), lightedFace);
    QCOMPARE(button->FaceStatus(), 1 | 2);

    QTest::mousePress(button, Qt::LeftButton, {}, centre);
    QCOMPARE(pixelAt(button, centre), pressedFace);
    QCOMPARE(button->FaceStatus(), 1 | 2 | 4);
    QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
    // The cursor is still over the button after the release, so the lighted face returns.
    QCOMPARE(pixelAt(button, centre), lightedFace);

    // A disabled button shows the normal ground.
    button->setEnabled(false);
    QVERIFY(!button->Lighted());
    QCOMPARE(pixelAt(button, centre), normalFace);
    // Bit 8 joins, so all four faces are now built: 1 | 2 | 4 | 8 = 15.
    QCOMPARE(button->FaceStatus(), 1 | 2 | 4 | 8);

    // The faces stay built; a new size or face picture drops them all.
    button->setEnabled(true);
    // Enabling the button again builds nothing new, so the status stays at 15.
    QCOMPARE(pixelAt(button, centre), normalFace);
    QCOMPARE(button->FaceStatus(), 15);
    // The centre (30, 15) still lies inside the 70 × 30 button. After the drop, the next paint
    // rebuilds only the normal face, giving 1.
    button->resize(70, 30);
    QCOMPARE(button->FaceStatus(), 0);
    QCOMPARE(pixelAt(button, centre), normalFace);
    QCOMPARE(button->FaceStatus(), 1);
    // An empty image also counts as a new face picture and drops the faces.
    button->setGlyph_BtnFace(QImage());
    QCOMPARE(button->FaceStatus(), 0);
}

// ChangeBulina changes TipBulina without dropping the cached faces or scheduling a paint.
// setTipBulina drops them. ForceRedraw makes the next paint rebuild the faces, and that paint
// clears the flag again.
void TestKeldGlassButton::changeBulinaDoesNotRepaint() {
    FaceButtonWindow shown;
    QWidget& window = shown.window;
    TKeldGlassButton* button = shown.button;
    button->setFocusPolicy(Qt::NoFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(pixelAt(button, QPoint(30, 15)), normalFace);
    // Finishes the paints pending from showing and from the grab, so the counter sees only what
    // ChangeBulina causes.
    settle();

    PaintCounter counter(button);
    button->ChangeBulina(2);
    settle();
    QCOMPARE(button->TipBulina(), 2);
    QCOMPARE(counter.paints, 0);
    // Only the normal face is still built, so the cache was kept.
    QCOMPARE(button->FaceStatus(), 1);
    // The next paint copies the cached face: the dot type shows only once the faces are rebuilt.
    QCOMPARE(pixelAt(button, QPoint(30, 15)), normalFace);
    button->ForceRedraw = true;
    // This grab paints with ForceRedraw set, so the face is rebuilt with TipBulina 2 and the
    // centre no longer shows the plain normal colour.
    QVERIFY(pixelAt(button, QPoint(30, 15)) != normalFace);
    QVERIFY(!button->ForceRedraw);

    // Through the setter the face follows at once.
    button->setTipBulina(0);
    QCOMPARE(button->FaceStatus(), 0);
    // With TipBulina back at 0, the rebuilt face shows the plain normal colour again.
    QCOMPARE(pixelAt(button, QPoint(30, 15)), normalFace);
}

// With the glyph on the left, the glyph and caption positions both derive from the free width d.
// The test reads the caption's left edge, derives the glyph's left edge from it, and checks that a
// longer caption moves the glyph left.
void TestKeldGlassButton::glyphFollowsANewCaption() {
    QWidget window;
    window.resize(250, 60);
    auto* button = new TKeldGlassButton(&window);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(10, 10, 200, 30);
    button->setColor(TColor(0x404040));
    button->setCaption(QStringLiteral("Ab"));
    const QRgb glyphColour = qRgb(200, 10, 10);
    // Three 24 × 24 frames of one colour, plus a single different key pixel at (0, 0).
    QImage glyph(72, 24, QImage::Format_RGB32);
    glyph.fill(glyphColour);
    glyph.setPixel(0, 0, qRgb(255, 0, 255));
    button->setGlyph_Pict(glyph);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Glyph left, Margin and Spacing −1: the caption is at 2·(d/3) + 24 − 1, the glyph at d/3.
    QImage face = button->grab().toImage();
    // From caption left = 2·(d/3) + 23, the glyph's left edge d/3 is (caption left − 23) / 2. For
    // example, a caption at 83 puts the glyph at 30, and its last column, 30 + 23 = 53, is checked
    // next. 2·(d/3) is even, so the division is exact.
    const int oldGlyph = (button->CaptionRect().left() - 23) / 2;
    // y 15 is the middle row of the 30-pixel button, inside the 24-pixel glyph.
    QCOMPARE(face.pixel(oldGlyph + 23, 15), glyphColour);

    button->setCaption(QStringLiteral("A much longer caption"));
    face = button->grab().toImage();
    const int newGlyph = (button->CaptionRect().left() - 23) / 2;
    // A longer caption leaves less free width, so d/3 shrinks and the glyph must move left by more
    // than 5 pixels.
    QVERIFY(newGlyph < oldGlyph - 5);
    QCOMPARE(face.pixel(newGlyph + 1, 15), glyphColour);
    // The old glyph's last column no longer shows glyph colour, so the glyph moved rather than
    // being drawn in both places.
    QVERIFY(face.pixel(oldGlyph + 23, 15) != glyphColour);
}

// LightedButton holds a single button. Lighting one must unlight the previous one, and leaving
// every button or disabling the lighted one must set the global to null.
void TestKeldGlassButton::hoveringLightsOneButtonAtATime() {
    QWidget window;
    window.resize(300, 60);
    auto* first = new TKeldGlassButton(&window);
    auto* second = new TKeldGlassButton(&window);
    for (TKeldGlassButton* button : {first, second})
        button->setFocusPolicy(Qt::NoFocus);
    first->setGeometry(10, 10, 80, 30);
    second->setGeometry(150, 10, 80, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseMove(first, QPoint(40, 15));
    QTRY_VERIFY(first->Lighted());
    QCOMPARE(LightedButton, first);
    QTest::mouseMove(second, QPoint(40, 15));
    QTRY_VERIFY(second->Lighted());
    QVERIFY(!first->Lighted());
    QCOMPARE(LightedButton, second);

    // (120, 50) lies between the two buttons and below both, on the window itself.
    QTest::mouseMove(&window, QPoint(120, 50));
    QTRY_VERIFY(!second->Lighted());
    QCOMPARE(LightedButton, nullptr);

    // Disabling the lighted button forgets it.
    QTest::mouseMove(first, QPoint(40, 15));
    QTRY_VERIFY(first->Lighted());
    first->setEnabled(false);
    // Disabling unlights the button at once, without waiting for events.
    QVERIFY(!first->Lighted());
    QCOMPARE(LightedButton, nullptr);
}

// A focused button is lighted. Hovering moves the focus from one framework button to another. A
// focused button stays lighted when the mouse leaves, and it unlights once Tab takes the focus
// away.
void TestKeldGlassButton::focusLightsAndTabbingAwayUnlights() {
    QWidget window;
    window.resize(300, 60);
    auto* first = new TKeldGlassButton(&window);
    auto* second = new TKeldGlassButton(&window);
    first->setGeometry(10, 10, 80, 30);
    second->setGeometry(150, 10, 80, 30);
    QVERIFY(showAndActivate(window));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    QVERIFY(first->Lighted());

    // Hovering another framework button takes the focus there.
    QTest::mouseMove(second, QPoint(40, 15));
    QTRY_VERIFY(second->hasFocus());
    QVERIFY(second->Lighted());
    QVERIFY(!first->Lighted());

    // The mouse leaving a focused button keeps it lighted; tabbing away unlights it.
    QTest::mouseMove(&window, QPoint(120, 50));
    // Gives the leave caused by the mouse move time to be handled before checking that it did not
    // unlight the button.
    QTest::qWait(20);
    QVERIFY(second->Lighted());
    // With two focusable buttons, Tab from the second wraps round to the first.
    QTest::keyClick(second, Qt::Key_Tab);
    QTRY_VERIFY(first->hasFocus());
    QVERIFY(!second->Lighted());
    QVERIFY(first->Lighted());
    QCOMPARE(LightedButton, first);
}

// Covers the mixed case: one button is lit by hover without taking focus, and another then lights
// by taking the focus, which must unlight the first.
void TestKeldGlassButton::lightingAnotherUnlightsTheFirst() {
    QWidget window;
    window.resize(300, 100);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 60, 120, 24);
    auto* hovered = new TKeldGlassButton(&window);
    hovered->setGeometry(10, 10, 80, 30);
    auto* focused = new TKeldGlassButton(&window);
    focused->setGeometry(150, 10, 80, 30);
    QVERIFY(showAndActivate(window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // The focus is in an edit, not on a framework button: hovering lights without taking it.
    QTest::mouseMove(hovered, QPoint(40, 15));
    QTRY_VERIFY(hovered->Lighted());
    QVERIFY(edit->hasFocus());

    // The mouse stays on the first; the second lights by taking the focus.
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    QVERIFY(focused->Lighted());
    QVERIFY(!hovered->Lighted());
    // The focused button now holds the single global slot.
    QCOMPARE(LightedButton, focused);
}

// Two keys that click a focused button. The key is kept as an int in the column.
void TestKeldGlassButton::keyboardClickShowsPressedFace_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

// A key click shows the pressed face through ForcedDown for a short while after the click. Because
// the button keeps the focus, it then returns to the lighted face rather than the normal one.
void TestKeldGlassButton::keyboardClickShowsPressedFace() {
    QFETCH(int, key);
    FaceButtonWindow shown;
    QWidget& window = shown.window;
    TKeldGlassButton* button = shown.button;
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QVERIFY(showAndActivate(window));
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    const QPoint centre(30, 15);
    // Focus alone lights the button before any key is pressed.
    QCOMPARE(pixelAt(button, centre), lightedFace);

    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicks.size(), 1);
    QVERIFY(button->ForcedDown());
    QCOMPARE(pixelAt(button, centre), pressedFace);
    // A short while later the face is back to lighted (the button keeps the focus).
    QTRY_VERIFY_WITH_TIMEOUT(!button->ForcedDown(), 1000);
    QCOMPARE(pixelAt(button, centre), lightedFace);
    QVERIFY(button->Lighted());
}

// A mouse click goes through a real press and release, so ForcedDown stays false. click() from
// code sets it, as a key does.
void TestKeldGlassButton::mouseClickIsNotForcedDown() {
    QWidget window;
    window.resize(200, 60);
    auto* button = new TKeldGlassButton(&window);
    button->setGeometry(10, 10, 60, 30);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(30, 15));
    QCOMPARE(clicks.size(), 1);
    QVERIFY(!button->ForcedDown());
    // A programmatic click flashes like a keyboard one.
    button->click();
    QVERIFY(button->ForcedDown());
}

// Each Tag value chooses the colour of a marker drawn before the caption.
void TestKeldGlassButton::captionMarker_data() {
    QTest::addColumn<int>("tag");
    QTest::addColumn<QRgb>("marker");
    QTest::newRow("-9990 red") << -9990 << qRgb(255, 0, 0);
    QTest::newRow("-9995 white") << -9995 << qRgb(255, 255, 255);
}

// The marked button is compared with a button of the same size and colour whose caption is drawn
// with CaptionOver. 0x404040 has three equal bytes, so it reads as qRgb(0x40, 0x40, 0x40) in
// either byte order.
void TestKeldGlassButton::captionMarker() {
    QFETCH(int, tag);
    QFETCH(QRgb, marker);

    QWidget window;
    window.resize(300, 60);
    auto makeButton = [&](int x) {
        auto* button = new TKeldGlassButton(&window);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(x, 10, 120, 30);
        button->setColor(TColor(0x404040));
        button->setCaption(QStringLiteral("Ab"));
        return button;
    };
    TKeldGlassButton* marked = makeButton(0);
    marked->setTag(tag);
    TKeldGlassButton* over = makeButton(150);
    over->setCaptionOver(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage face = marked->grab().toImage();
    const QImage plain = over->grab().toImage();
    const QRect caption = marked->CaptionRect();
    // Centred over the glyph as CaptionOver centres it, 8 pixels further right.
    QCOMPARE(caption.left(), over->CaptionRect().left() + 8);
    QCOMPARE(caption.top(), over->CaptionRect().top());
    // The triangle's middle, just above the caption's centre line.
    const int centreY = caption.top() + caption.height() / 2;
    // 7 pixels left of the caption and one above its centre line falls inside the marker. 4 pixels
    // below the centre line shows the face colour, so the marker does not fill that column's
    // height.
    QCOMPARE(face.pixel(caption.left() - 7, centreY - 1), marker);
    QCOMPARE(face.pixel(caption.left() - 7, centreY + 4), qRgb(0x40, 0x40, 0x40));
    // The same spot relative to the plain button's caption, 8 pixels further left, shows only the
    // face colour. The colour on the marked button therefore comes from the marker.
    QCOMPARE(plain.pixel(caption.left() - 7 - 8, centreY - 1), qRgb(0x40, 0x40, 0x40));
}

// Centered starts false. The first paint, which grab triggers, sets it on a button with a glyph
// and no caption. CaptionRect is read after a paint.
void TestKeldGlassButton::emptyCaptionCentres() {
    TKeldGlassButton button;
    button.setGlyph_Pict(QImage(72, 24, QImage::Format_RGB32));
    QVERIFY(!button.Centered());
    button.grab();
    QVERIFY(button.Centered());

    // "#" alone is shown as it is, on one line; between two words it breaks the line.
    TKeldGlassButton hash;
    hash.setCaption(QStringLiteral("#"));
    hash.grab();
    // A "#" caption is not empty, so the button is not centred.
    QVERIFY(!hash.Centered());
    TKeldGlassButton twoLines;
    twoLines.setCaption(QStringLiteral("Salveaza#acum"));
    twoLines.grab();
    const QFontMetrics metrics(hash.font());
    QVERIFY(hash.CaptionRect().width() > 0);
    QVERIFY(hash.CaptionRect().height() < 2 * metrics.height());
    // The caption is at least two lines tall and narrower than both words on one line, so the "#"
    // broke the line.
    QVERIFY(twoLines.CaptionRect().height() >= 2 * metrics.height());
    QVERIFY(twoLines.CaptionRect().width() <
            metrics.horizontalAdvance(QStringLiteral("Salveazaacum")));
}

// With blGlyphRight the caption comes first and the glyph after it, both placed from the free
// width d. Using CaptionRect's width tw keeps the check independent of how wide the font draws the
// text.
void TestKeldGlassButton::saveButtonPutsGlyphRightOfCaption() {
    TKeldForm form;
    form.resize(320, 80);
    form.setColor(TColor(0x804020));
    auto* panel = new QFrame(&form);
    panel->setGeometry(7, 20, 295, 41);
    auto* button = new TKeldGlassButton(panel);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(3, 3, 234, 35);
    button->setCaption(QStringLiteral("Salveaza DBPARAMS.ini"));
    button->setKind(mkSagDown);
    button->setButtonLayout(TKeldGlassButton::blGlyphRight);
    button->setTipBulina(1);
    // Three 24 × 24 frames of one colour on a key pixel.
    const QRgb glyphColour = qRgb(200, 10, 10);
    QImage glyph(72, 24, QImage::Format_RGB32);
    glyph.fill(glyphColour);
    glyph.setPixel(0, 0, qRgb(255, 0, 255));
    button->setGlyph_Pict(glyph);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QImage face = button->grab().toImage();
    const QRect caption = button->CaptionRect();
    // Margin and Spacing −1: caption at d/3, glyph at 2·(d/3) + tw − 1, d = 234 − 24 − tw + 1.
    const int third = (234 - 24 - caption.width() + 1) / 3;
    QCOMPARE(caption.left(), third);
    const int glyphLeft = 2 * third + caption.width() - 1;
    QVERIFY(caption.right() < glyphLeft);
    // Two pixels inside the glyph are checked, the second on its last column. The columns just
    // left and right of the 24 must differ, so the glyph starts exactly at glyphLeft.
    QCOMPARE(face.pixel(glyphLeft + 12, 17), glyphColour);
    QCOMPARE(face.pixel(glyphLeft + 23, 28), glyphColour);
    QVERIFY(face.pixel(glyphLeft - 1, 17) != glyphColour);
    QVERIFY(face.pixel(glyphLeft + 24, 17) != glyphColour);
}

void TestKeldGlassButton::panelColourShowsAround_data() {
    QTest::addColumn<bool>("onForm");
    QTest::addColumn<bool>("onFrame");
    QTest::addColumn<QRgb>("shown");
    // The form's colour 0x804020 (as 0xBBGGRR), the frame's palette 0x336699, the button's own
    // colour 0x112233.
    QTest::newRow("on a form") << true << false << qRgb(0x20, 0x40, 0x80);
    QTest::newRow("on a frame") << false << true << qRgb(0x33, 0x66, 0x99);
    QTest::newRow("on a plain widget") << false << false << qRgb(0x33, 0x22, 0x11);
}

// The pixel near the corner shows what lies around the face. A TKeldForm parent gives its Color, a
// QFrame parent gives its palette's Window colour, and a plain widget gives the button's own
// Color.
void TestKeldGlassButton::panelColourShowsAround() {
    QFETCH(bool, onForm);
    QFETCH(bool, onFrame);
    QFETCH(QRgb, shown);

    TKeldForm form;
    form.resize(300, 100);
    form.setColor(TColor(0x804020));
    QWidget* parent = &form;
    // The frame covers the whole form, so the button's parent is the frame, not the form.
    if (onFrame) {
        auto* frame = new QFrame(&form);
        QPalette colours = frame->palette();
        colours.setColor(QPalette::Window, QColor(0x33, 0x66, 0x99));
        frame->setPalette(colours);
        frame->setGeometry(0, 0, 300, 100);
        parent = frame;
    } else if (!onForm) {
        // A plain QWidget is neither form nor frame, so it gives the remaining case.
        parent = new QWidget(&form);
        parent->setGeometry(0, 0, 300, 100);
    }
    auto* button = new TKeldGlassButton(parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(10, 10, 80, 30);
    button->setColor(TColor(0x112233));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // (2, 2) lies near the button's top-left corner, where the surrounding colour is expected.
    QCOMPARE(pixelAt(button, QPoint(2, 2)), shown);
    // The button keeps its own colour: forms store it with their settings.
    QCOMPARE(button->Color(), TColor(0x112233));
}

void TestKeldGlassButton::modalResultClosesDialog_data() {
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << 1;
    QTest::newRow("Cancel") << 2;
    QTest::newRow("Yes to all") << 14;
}

// The first timer runs once exec has started its loop. Clicking the button whose result is 0 must
// leave the dialog open, and the other button must end exec with its own result.
void TestKeldGlassButton::modalResultClosesDialog() {
    QFETCH(int, result);
    QDialog dialog;
    auto* none = new TKeldGlassButton(&dialog);
    auto* closing = new TKeldGlassButton(&dialog);
    closing->setModalResult(result);
    bool stayedOpen = false;
    QTimer::singleShot(0, &dialog, [&] {
        none->click();
        stayedOpen = dialog.isVisible();
        closing->click();
    });
    // A dialog the button failed to close gives up after a second.
    QTimer::singleShot(1000, &dialog, &QDialog::reject);
    // reject makes exec return 0, which differs from every row's result. A button that fails to
    // close the dialog therefore fails this compare instead of blocking.
    QCOMPARE(dialog.exec(), result);
    QVERIFY(stayedOpen);
}

void TestKeldGlassButton::accessibleNameIsCaptionWithoutAmpersands_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("hot key") << "Salve&z"
                             << "Salvez";
    QTest::newRow("no hot key") << "Salveaza DBPARAMS.ini"
                                << "Salveaza DBPARAMS.ini";
    QTest::newRow("hidden caption") << "&e"
                                    << "e";
}

// The accessible name is the caption without its ampersands, also when the caption is hidden, and
// the role is Button.
void TestKeldGlassButton::accessibleNameIsCaptionWithoutAmpersands() {
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QWidget window;
    auto* button = new TKeldGlassButton(&window);
    button->setCaption(caption);
    // Only the "&e" row hides the caption, as its row name says.
    button->setCaptionVisible(caption != QLatin1String("&e"));
    window.show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // With strong focus, the button takes the focus both by Tab and by click.
    QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
}

// A fully transparent face lets the fill colour show everywhere. With Glyph_UseColor on, that fill
// is Glyph_MaskColor + 1, which is also stored in FaceColor.
void TestKeldGlassButton::coloredFaceArea() {
    // A face picture that is transparent all over shows the coloured area: Glyph_MaskColor + 1.
    QWidget window;
    window.resize(200, 60);
    auto* button = new TKeldGlassButton(&window);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(10, 10, 60, 30);
    QImage clear(27, 9, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    button->setGlyph_BtnFace(clear);
    button->setGlyph_MaskColor(TColor(0x102030));
    button->setGlyph_UseColor(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // 0x102030 + 1 = 0x102031. Read as 0xBBGGRR, that gives red 0x31, green 0x20 and blue 0x10.
    QCOMPARE(pixelAt(button, QPoint(30, 15)), qRgb(0x31, 0x20, 0x10));
    QCOMPARE(button->FaceColor, TColor(0x102031));

    // Without the colour the button's own colour shows through.
    button->setColor(TColor(0x405060));
    button->setGlyph_UseColor(false);
    // Read the same way, 0x405060 gives red 0x60, green 0x50 and blue 0x40.
    QCOMPARE(pixelAt(button, QPoint(30, 15)), qRgb(0x60, 0x50, 0x40));
}

void TestKeldGlassButton::biggerFontsOnLoad_data() {
    QTest::addColumn<bool>("bigger");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("loaded");
    QTest::newRow("off") << false << 8 << 8;
    QTest::newRow("8 becomes 9") << true << 8 << 9;
    QTest::newRow("10 stays") << true << 10 << 10;
}

// BiggerFonts is on while the button is built and polished. In the rows, an 8-point font becomes
// 9, and 10 stays 10.
void TestKeldGlassButton::biggerFontsOnLoad() {
    QFETCH(bool, bigger);
    QFETCH(int, points);
    QFETCH(int, loaded);
    BiggerFonts = bigger;
    TKeldGlassButton button;
    QFont font = button.font();
    font.setPointSize(points);
    button.setFont(font);
    // ensurePolished is called after the font is set, so the size the button is polished with is
    // the row's size.
    button.ensurePolished();
    // The global is switched off before the compare, so a failing compare still leaves it off for
    // later tests.
    BiggerFonts = false;
    QCOMPARE(button.font().pointSize(), loaded);
}

KEP_TEST_MAIN(TestKeldGlassButton)
#include "tst_keldglassbutton.moc"
