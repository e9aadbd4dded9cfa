/*
 * Checks the active check box from its pure helpers up to real shown widgets: the box and caption
 * layout, cutting one frame out of the check glyph strip, the order in which clicks and Toggle
 * step through the states, which signals a user change and a change from code raise, keyboard use,
 * the drawn pixels, accessibility and the resizing done by Loaded. A fixture glyph strip of flat
 * coloured frames, registered with the image source before any test runs, lets the drawn box be
 * checked by single pixel colours.
 */
#include "KeldActiveCheckBox.h"
#include "KeldBiggerFonts.h"
#include "KeldCheckGlyphs.h"
#include "KeldImageSource.h"
#include "KeldTestMain.h"

#include <QAccessible>
#include <QPainter>
#include <QSignalSpy>

// Registered so that the enums can be columns in QTest data rows.
Q_DECLARE_METATYPE(TCheckBoxState)
Q_DECLARE_METATYPE(TLeftRight)

namespace {
// A check glyph of three frames 13 wide and 24 high (logical pixels): checked (0,128,0),
// unchecked (0,0,200), grayed (128,128,128), each with a top row in the key colour (255,0,255).
QImage fixtureCheck(qreal dpr) {
    // The image is allocated in device pixels and then given the ratio, so its logical size stays
    // 39 by 24 at any dpr.
    QImage glyph(QSize(39, 24) * dpr, QImage::Format_ARGB32);
    glyph.setDevicePixelRatio(dpr);
    QPainter painter(&glyph);
    const QList<QColor> frames{{0, 128, 0}, {0, 0, 200}, {128, 128, 128}};
    for (int i = 0; i < 3; ++i) {
        painter.fillRect(QRect(13 * i, 0, 13, 24), frames[i]);
        // The key-colour top row lets a test see whether that colour is drawn or shown through.
        painter.fillRect(QRect(13 * i, 0, 13, 1), QColor(255, 0, 255));
    }
    return glyph;
}

// The picture is named and built by a lambda at dpr 1 from the same function the frame tests use.
TKeldPicture checkPicture(QStringLiteral("FixtureCheck"), [] { return fixtureCheck(1); });

// A shown check box 97 by 24 on a window of the colour (150,90,30), with a small font, so that the
// box (24 high) sits at the top.
struct Shown {
    // The 10-pixel font keeps the caption lower than the 24-high glyph, so the box fills the
    // control's height. The & makes W the hot key.
    Shown() {
        QPalette colors = window.palette();
        colors.setColor(QPalette::Window, QColor(150, 90, 30));
        window.setPalette(colors);
        window.resize(200, 60);
        QFont small = box->font();
        small.setPixelSize(10);
        box->setFont(small);
        box->setGeometry(10, 10, 97, 24);
        box->setText(QStringLiteral("&Wide"));
    }
    // Returns false if the window is not exposed in time, so callers wrap it in QVERIFY.
    bool show() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    QWidget window;
    // The box is a child of the window, which deletes it.
    TKeldActiveCheckBox* box = new TKeldActiveCheckBox(&window);
};

// Counts exact colour matches only, so anti-aliased shades of a colour are not counted.
int countColour(const QImage& image, const QColor& color) {
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            found += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return found;
}
} // namespace

class TestKeldCheckBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void glyphFrame_data();
    void glyphFrame();
    void defaults();
    void toggleOrder_data();
    void toggleOrder();
    void userClicksCycle();
    void refusedChangeStillReported();
    void codeChangesRaiseClick();
    void keyboard();
    void boxPicture_data();
    void boxPicture();
    void captionColours();
    void focusedCaptionUnderlined();
    void accessibility();
    void loaded();
};

// Must run before any box is painted: it puts the fixture strip in the glCheck slot the box takes
// its picture from.
void TestKeldCheckBox::initTestCase() {
    CreateImageSource();
    ImageSource->GlifeImg()->GlifeImageList[glCheck] = &checkPicture;
}

// Every row lays out a control 97 by 18; the box and text rects come back from CheckBoxLayout.
void TestKeldCheckBox::layout_data() {
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<bool>("boxLeft");
    QTest::addColumn<QRect>("boxRect");
    QTest::addColumn<QRect>("textRect");

    // A control 97 by 18.
    QTest::newRow("as high as the text")
        << QSize(13, 13) << 13 << true << QRect(0, 0, 13, 13) << QRect(13, 0, 84, 18);
    // The shorter part is centred on the taller one: (16 − 13) / 2 = 1.
    QTest::newRow("text 3 higher: the box moves down 1")
        << QSize(13, 13) << 16 << true << QRect(0, 1, 13, 13) << QRect(13, 0, 84, 18);
    // The text rect loses that 1 pixel at the bottom, 18 − 1 = 17.
    QTest::newRow("box 3 higher: the text moves down 1")
        << QSize(13, 16) << 13 << true << QRect(0, 0, 13, 16) << QRect(13, 1, 84, 17);
    // With the box on the right it starts at 97 − 13 = 84 and the text takes the 84 pixels left of
    // it.
    QTest::newRow("box at the right edge")
        << QSize(13, 13) << 16 << false << QRect(84, 1, 13, 13) << QRect(0, 0, 84, 18);
}

void TestKeldCheckBox::layout() {
    QFETCH(QSize, box);
    QFETCH(int, textHeight);
    QFETCH(bool, boxLeft);
    const TKeldCheckLayout layout = CheckBoxLayout(QSize(97, 18), box, textHeight, boxLeft);
    QTEST(layout.Box, "boxRect");
    QTEST(layout.Text, "textRect");
}

void TestKeldCheckBox::glyphFrame_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("dpr 1") << 1.0;
    QTest::newRow("dpr 2") << 2.0;
}

// The frame size is in logical pixels, 39 / 3 = 13, while the cut frame keeps the strip's device
// pixels and ratio.
void TestKeldCheckBox::glyphFrame() {
    QFETCH(qreal, dpr);
    const QImage glyph = fixtureCheck(dpr);
    QCOMPARE(GlyphFrameSize(glyph, 3), QSize(13, 24));
    const QImage grayed = GlyphFrame(glyph, 3, 2);
    QCOMPARE(grayed.size(), QSize(13, 24) * dpr);
    QCOMPARE(grayed.devicePixelRatio(), dpr);
    // Both ends of the top row are clear, so the key colour comes out transparent.
    QCOMPARE(grayed.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(grayed.pixelColor(int(12 * dpr), 0).alpha(), 0);
    QCOMPARE(grayed.pixelColor(int(6 * dpr), int(10 * dpr)), QColor(128, 128, 128));
    QCOMPARE(GlyphFrame(glyph, 3, 0).pixelColor(int(12 * dpr), int(23 * dpr)), QColor(0, 128, 0));
    // Frame 3 of 3 is past the end, and an empty strip gives no frame and an empty size.
    QVERIFY(GlyphFrame(glyph, 3, 3).isNull());
    QVERIFY(GlyphFrame(QImage(), 3, 0).isNull());
    QCOMPARE(GlyphFrameSize(QImage(), 3), QSize());
}

void TestKeldCheckBox::defaults() {
    TKeldActiveCheckBox box;
    QCOMPARE(box.size(), QSize(97, 18));
    QCOMPARE(box.State(), cbUnchecked);
    QCOMPARE(box.Alignment(), taRightJustify);
    QVERIFY(!box.AllowGrayed());
    QVERIFY(box.TabStop());
    QCOMPARE(box.focusPolicy(), Qt::StrongFocus);
}

// Without grayed allowed, a box set to grayed from code goes on to checked.
void TestKeldCheckBox::toggleOrder_data() {
    QTest::addColumn<bool>("allowGrayed");
    QTest::addColumn<TCheckBoxState>("from");
    QTest::addColumn<TCheckBoxState>("to");
    QTest::newRow("unchecked, no grayed: checked") << false << cbUnchecked << cbChecked;
    QTest::newRow("unchecked, grayed allowed: grayed") << true << cbUnchecked << cbGrayed;
    QTest::newRow("checked: unchecked") << false << cbChecked << cbUnchecked;
    QTest::newRow("checked, grayed allowed: unchecked") << true << cbChecked << cbUnchecked;
    QTest::newRow("grayed: checked") << true << cbGrayed << cbChecked;
    QTest::newRow("grayed set from code, grayed not allowed: checked")
        << false << cbGrayed << cbChecked;
}

// The handler checks that allow arrives true and records each asked change, so exactly one
// OnChanging with the old and new state is expected.
void TestKeldCheckBox::toggleOrder() {
    QFETCH(bool, allowGrayed);
    QFETCH(TCheckBoxState, from);
    QFETCH(TCheckBoxState, to);
    TKeldActiveCheckBox box;
    box.setAllowGrayed(allowGrayed);
    box.setState(from);
    QList<QPair<TCheckBoxState, TCheckBoxState>> asked;
    connect(&box, &TKeldCustomCheckBox::OnChanging, &box,
            [&](QObject*, TCheckBoxState o, TCheckBoxState n, bool& allow) {
                QVERIFY(allow);
                asked.append({o, n});
            });
    box.Toggle();
    QCOMPARE(box.State(), to);
    QCOMPARE(asked, (QList<QPair<TCheckBoxState, TCheckBoxState>>{{from, to}}));
}

// The click lands on the caption at x 60, so the whole control, not just the box, toggles. User
// clicks raise AfterChange with the box as sender but no OnClick.
void TestKeldCheckBox::userClicksCycle() {
    Shown shown;
    shown.box->setAllowGrayed(true);
    QVERIFY(shown.show());
    QSignalSpy clicks(shown.box, &TKeldCustomCheckBox::OnClick);
    QSignalSpy after(shown.box, &TKeldCustomCheckBox::AfterChange);
    QList<TCheckBoxState> seen;
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(shown.box, Qt::LeftButton, {}, QPoint(60, 12));
        seen.append(shown.box->State());
    }
    QCOMPARE(seen, (QList<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
    QCOMPARE(after.size(), 3);
    QCOMPARE(after.first().first().value<QObject*>(), shown.box);
    QCOMPARE(clicks.size(), 0);
}

// The veto handler is connected before the spies, yet changing still counts its one emission. The
// box stays unchecked and AfterChange is still raised.
void TestKeldCheckBox::refusedChangeStillReported() {
    Shown shown;
    QVERIFY(shown.show());
    connect(shown.box, &TKeldCustomCheckBox::OnChanging, shown.box,
            [](QObject*, TCheckBoxState, TCheckBoxState, bool& allow) { allow = false; });
    QSignalSpy changing(shown.box, &TKeldCustomCheckBox::OnChanging);
    QSignalSpy after(shown.box, &TKeldCustomCheckBox::AfterChange);
    QSignalSpy clicks(shown.box, &TKeldCustomCheckBox::OnClick);
    QTest::mouseClick(shown.box, Qt::LeftButton, {}, QPoint(5, 12));
    QCOMPARE(shown.box->State(), cbUnchecked);
    QVERIFY(!shown.box->isChecked());
    QCOMPARE(changing.size(), 1);
    QCOMPARE(after.size(), 1);
    QCOMPARE(clicks.size(), 0);
}

// Changes from code raise OnClick only when the state really changes, and never AfterChange.
void TestKeldCheckBox::codeChangesRaiseClick() {
    TKeldActiveCheckBox box;
    QSignalSpy clicks(&box, &TKeldCustomCheckBox::OnClick);
    QSignalSpy after(&box, &TKeldCustomCheckBox::AfterChange);
    box.SetChecked(true);
    QCOMPARE(box.State(), cbChecked);
    QVERIFY(box.isChecked());
    QCOMPARE(clicks.size(), 1);
    box.SetChecked(true);
    QCOMPARE(clicks.size(), 1);
    box.setState(cbGrayed);
    QCOMPARE(box.checkState(), Qt::PartiallyChecked);
    QCOMPARE(clicks.size(), 2);
    // The toolkit's own setter is a change from code too.
    box.setChecked(false);
    QCOMPARE(box.State(), cbUnchecked);
    QVERIFY(!box.Checked());
    QCOMPARE(clicks.size(), 3);
    QCOMPARE(after.size(), 0);
}

// The other box takes focus first, so the hot key must move focus to this box.
void TestKeldCheckBox::keyboard() {
    Shown shown;
    auto* other = new TKeldActiveCheckBox(&shown.window);
    other->setGeometry(10, 35, 97, 24);
    QVERIFY(shown.show());
    shown.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    other->setFocus();
    QSignalSpy after(shown.box, &TKeldCustomCheckBox::AfterChange);

    // The caption's hot key focuses the box and toggles it.
    QTest::keyClick(&shown.window, Qt::Key_W, Qt::AltModifier);
    // QTRY waits because the shortcut and the focus move may not be done when keyClick returns.
    QTRY_COMPARE(shown.box->State(), cbChecked);
    QVERIFY(shown.box->hasFocus());
    QCOMPARE(after.size(), 1);
    // Space toggles the focused box.
    QTest::keyClick(shown.box, Qt::Key_Space);
    QCOMPARE(shown.box->State(), cbUnchecked);
    QCOMPARE(after.size(), 2);
}

// boxLeft is where the 13-wide box starts in the grabbed image: 0 when the box is left, 97 − 13 =
// 84 when it is right.
void TestKeldCheckBox::boxPicture_data() {
    QTest::addColumn<TCheckBoxState>("state");
    QTest::addColumn<TLeftRight>("alignment");
    QTest::addColumn<int>("boxLeft");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("checked") << cbChecked << taRightJustify << 0 << QColor(0, 128, 0);
    QTest::newRow("unchecked") << cbUnchecked << taRightJustify << 0 << QColor(0, 0, 200);
    QTest::newRow("grayed") << cbGrayed << taRightJustify << 0 << QColor(128, 128, 128);
    QTest::newRow("box at the right") << cbChecked << taLeftJustify << 84 << QColor(0, 128, 0);
}

void TestKeldCheckBox::boxPicture() {
    QFETCH(TCheckBoxState, state);
    QFETCH(TLeftRight, alignment);
    QFETCH(int, boxLeft);
    QFETCH(QColor, colour);
    Shown shown;
    shown.box->setState(state);
    shown.box->setAlignment(alignment);
    QVERIFY(shown.show());
    const QImage image = shown.box->grab().toImage();
    // Three points inside the frame below its key-colour row must all show the state's frame
    // colour.
    QCOMPARE(image.pixelColor(boxLeft + 6, 12), colour);
    QCOMPARE(image.pixelColor(boxLeft, 23), colour);
    QCOMPARE(image.pixelColor(boxLeft + 12, 1), colour);
    // The key colour is see-through: the control colour shows.
    QCOMPARE(image.pixelColor(boxLeft + 6, 0), QColor(150, 90, 30));
    // Beside the box.
    QVERIFY(image.pixelColor(boxLeft == 0 ? 13 : 83, 23) != colour);
}

// A big bold font gives the caption enough pixels that more than 5 exact matches are expected.
void TestKeldCheckBox::captionColours() {
    Shown shown;
    QFont big = shown.box->font();
    big.setPixelSize(16);
    big.setBold(true);
    shown.box->setFont(big);
    QVERIFY(shown.show());
    // Enabled: the hot-key letter red, the rest in the text colour.
    QImage image = shown.box->grab().toImage();
    QVERIFY(countColour(image, QColor(255, 0, 0)) > 5);
    QCOMPARE(countColour(image, QColor(100, 60, 20)), 0);
    // Disabled: the control colour (150,90,30) darkened by 3 is (100,60,20).
    shown.box->setEnabled(false);
    image = shown.box->grab().toImage();
    QVERIFY(countColour(image, QColor(100, 60, 20)) > 5);
    QCOMPARE(countColour(image, QColor(255, 0, 0)), 0);
}

// Focus is moved from the other box so the two grabs differ only by focus.
void TestKeldCheckBox::focusedCaptionUnderlined() {
    Shown shown;
    auto* other = new TKeldActiveCheckBox(&shown.window);
    other->setGeometry(10, 35, 97, 24);
    QVERIFY(shown.show());
    shown.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.window));
    other->setFocus();
    const QImage unfocused = shown.box->grab().toImage();
    shown.box->setFocus();
    QTRY_VERIFY(shown.box->hasFocus());
    const QImage focused = shown.box->grab().toImage();
    // The caption changes, the box does not.
    QVERIFY(unfocused != focused);
    // The first 13 by 24 pixels hold the box, which must look the same in both grabs.
    QCOMPARE(unfocused.copy(0, 0, 13, 24), focused.copy(0, 0, 13, 24));
}

// The accessible name is the caption without its &, and the mixed flag follows the grayed state.
void TestKeldCheckBox::accessibility() {
    Shown shown;
    shown.box->setState(cbChecked);
    QVERIFY(shown.show());
    QAccessibleInterface* info = QAccessible::queryAccessibleInterface(shown.box);
    QVERIFY(info);
    QCOMPARE(info->role(), QAccessible::CheckBox);
    QCOMPARE(info->text(QAccessible::Name), QStringLiteral("Wide"));
    QVERIFY(info->state().checked);
    shown.box->setState(cbGrayed);
    QVERIFY(info->state().checkStateMixed);
    shown.box->setState(cbUnchecked);
    QVERIFY(!info->state().checked);
}

// An 8-point font with the control 18 high: Loaded makes it as high as the 24-high glyph.
void TestKeldCheckBox::loaded() {
    TKeldActiveCheckBox box;
    QFont eight = box.font();
    eight.setPointSize(8);
    box.setFont(eight);
    box.resize(97, 18);
    box.Loaded();
    // Lower than the box picture: as high as it.
    QCOMPARE(box.size(), QSize(97, 24));
    QCOMPARE(box.font().pointSize(), 8);

    // BiggerFonts is set back at once so later tests see it false. A control already higher than
    // the glyph keeps its height.
    BiggerFonts = true;
    box.Loaded();
    BiggerFonts = false;
    QCOMPARE(box.font().pointSize(), 9);
    box.resize(97, 30);
    box.Loaded();
    QCOMPARE(box.size(), QSize(97, 30));
}

KEP_TEST_MAIN(TestKeldCheckBox)
#include "tst_keldcheckbox.moc"
