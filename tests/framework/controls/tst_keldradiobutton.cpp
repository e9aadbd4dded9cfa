/*
 * Tests the radio button control: its layout arithmetic for box and text, its defaults, and the
 * rule that checking a button unchecks the other framework radio buttons under the same parent. It
 * also covers how mouse, hot key and Space change the button, the glyph frame it paints, the
 * colours of its caption and what it reports to accessibility. initTestCase must run first: it
 * creates the image source and puts a two-frame fixture glyph into the radio slot, so painted
 * pixels can be told apart by colour. The Window helper gives buttons a parent with a known
 * background, which the painting checks compare against.
 */
#include "KeldCheckGlyphs.h"
#include "KeldImageSource.h"
#include "KeldRadioButton.h"
#include "KeldRadioGroup.h"
#include "KeldTestMain.h"

#include <QAccessible>
#include <QPainter>
#include <QSignalSpy>

// TLeftRight is registered so it can be used as a test data column.
Q_DECLARE_METATYPE(TLeftRight)

namespace {
// A radio glyph of two frames 12 by 12 (logical pixels): unchecked (200,0,0), checked (0,200,0),
// each with a top row in the key colour (255,0,255).
QImage fixtureRadio() {
    // The two fills cover all 24 by 12 pixels, so no pixel is left uninitialised; the top row is
    // then painted over in the key colour.
    QImage glyph(24, 12, QImage::Format_ARGB32);
    QPainter painter(&glyph);
    painter.fillRect(QRect(0, 0, 12, 12), QColor(200, 0, 0));
    painter.fillRect(QRect(12, 0, 12, 12), QColor(0, 200, 0));
    painter.fillRect(QRect(0, 0, 24, 1), QColor(255, 0, 255));
    return glyph;
}

// The image list keeps this object's address, so it must live for the whole run.
TKeldPicture radioPicture(QStringLiteral("FixtureRadio"), [] { return fixtureRadio(); });

// A window of the colour (150,90,30) holding radio buttons.
struct Window {
    // The window's own palette is set, so every child button that does not set its own colours
    // paints on (150,90,30).
    Window() {
        QPalette colors = window.palette();
        colors.setColor(QPalette::Window, QColor(150, 90, 30));
        window.setPalette(colors);
        window.resize(300, 200);
    }
    TKeldRadioButton* add(QWidget* parent, const QString& caption, int top) {
        auto* button = new TKeldRadioButton(parent);
        button->setText(caption);
        button->move(5, top);
        return button;
    }
    bool show() {
        window.show();
        // Tests that grab pixels or send mouse events need the window to be exposed first; this
        // returns false when it does not come up.
        return QTest::qWaitForWindowExposed(&window);
    }
    QWidget window;
};

int countColour(const QImage& image, const QColor& color) {
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            found += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return found;
}
} // namespace

class TestKeldRadioButton : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void defaults();
    void siblingRule();
    void clickAlwaysChecks();
    void hotKeyOnlyFocuses();
    void doubleClick();
    void boxPicture_data();
    void boxPicture();
    void captionColours();
    void accessibility();
};

void TestKeldRadioButton::initTestCase() {
    CreateImageSource();
    // The fixture replaces the radio glyph, so every button drawn afterwards uses it.
    ImageSource->GlifeImg()->GlifeImageList[glRadio] = &radioPicture;
}

void TestKeldRadioButton::layout_data() {
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<bool>("boxLeft");
    QTest::addColumn<QRect>("boxRect");
    QTest::addColumn<QRect>("textRect");

    // A control 113 by 17 with a box 13 by 13.
    QTest::newRow("as high as the text")
        << 13 << true << QRect(0, 0, 13, 13) << QRect(13, 0, 100, 17);
    // The offset is (13 - 10) / 2 = 1, and the text keeps the rest of the height: 17 - 1 = 16.
    QTest::newRow("text 3 lower than the box: down 1")
        << 10 << true << QRect(0, 0, 13, 13) << QRect(13, 1, 100, 16);
    // (13 - 16) / 2 truncates to -1, so the text starts one row above the control and is 17 + 1 =
    // 18 high.
    QTest::newRow("text 3 higher than the box: up 1, as the division truncates")
        << 16 << true << QRect(0, 0, 13, 13) << QRect(13, -1, 100, 18);
    // The box moves to 113 - 13 = 100, and the text takes the columns to its left.
    QTest::newRow("box at the right edge")
        << 10 << false << QRect(100, 0, 13, 13) << QRect(0, 1, 100, 16);
}

void TestKeldRadioButton::layout() {
    QFETCH(int, textHeight);
    QFETCH(bool, boxLeft);
    const TKeldCheckLayout layout =
        RadioButtonLayout(QSize(113, 17), QSize(13, 13), textHeight, boxLeft);
    QTEST(layout.Box, "boxRect");
    QTEST(layout.Text, "textRect");
}

void TestKeldRadioButton::defaults() {
    TKeldRadioButton button;
    QCOMPARE(button.size(), QSize(113, 17));
    QVERIFY(!button.Checked());
    QVERIFY(!button.TabStop());
    // Exclusivity comes from the framework's own sibling rule, not from the toolkit's
    // auto-exclusive mode.
    QVERIFY(!button.autoExclusive());
    QCOMPARE(button.Alignment(), taRightJustify);
}

void TestKeldRadioButton::siblingRule() {
    Window w;
    auto* panel = new QWidget(&w.window);
    auto* other = new QWidget(&w.window);
    TKeldRadioButton* first = w.add(panel, QStringLiteral("First"), 0);
    TKeldRadioButton* second = w.add(panel, QStringLiteral("Second"), 20);
    TKeldRadioButton* elsewhere = w.add(other, QStringLiteral("Elsewhere"), 0);
    auto* group = new TKeldRadioGroup(panel);
    group->setGeometry(0, 60, 200, 60);
    group->setItems({QStringLiteral("A"), QStringLiteral("B")});
    group->setItemIndex(0);
    // A plain radio button placed in the group beside its item buttons.
    TKeldRadioButton* inGroup = w.add(group, QStringLiteral("Loose"), 40);

    // Only the buttons under panel compete; elsewhere has a different parent, and the group's item
    // buttons are children of the group, so both keep their state.
    first->SetChecked(true);
    elsewhere->SetChecked(true);
    second->SetChecked(true);
    QVERIFY(!first->Checked());
    QVERIFY(second->Checked());
    QVERIFY(elsewhere->Checked());
    QVERIFY(group->Buttons()[0]->Checked());
    // The tab stop follows the checked button.
    QVERIFY(second->TabStop());
    QVERIFY(!first->TabStop());

    // In a group or not: every framework radio button of the same parent.
    inGroup->SetChecked(true);
    QVERIFY(!group->Buttons()[0]->Checked());
    QVERIFY(!group->Buttons()[1]->Checked());
    QVERIFY(second->Checked());
    QVERIFY(elsewhere->Checked());

    // Unchecking touches nobody else.
    second->SetChecked(false);
    QVERIFY(!second->Checked());
    QVERIFY(elsewhere->Checked());
    QVERIFY(inGroup->Checked());
}

void TestKeldRadioButton::clickAlwaysChecks() {
    Window w;
    TKeldRadioButton* first = w.add(&w.window, QStringLiteral("First"), 0);
    TKeldRadioButton* second = w.add(&w.window, QStringLiteral("Second"), 20);
    QVERIFY(w.show());
    QSignalSpy clicks(first, &TKeldRadioButton::OnClick);

    second->SetChecked(true);
    QCOMPARE(clicks.size(), 0);
    // The click lands on the caption, not the box, and still checks the button.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(60, 8));
    QVERIFY(first->Checked());
    QVERIFY(!second->Checked());
    QCOMPARE(clicks.size(), 1);
    // OnClick carries the button itself as its first argument.
    QCOMPARE(clicks.first().first().value<QObject*>(), first);
    // A second click leaves it checked.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(first->Checked());
    QCOMPARE(clicks.size(), 2);
}

void TestKeldRadioButton::hotKeyOnlyFocuses() {
    Window w;
    TKeldRadioButton* first = w.add(&w.window, QStringLiteral("&Alpha"), 0);
    TKeldRadioButton* second = w.add(&w.window, QStringLiteral("Beta"), 20);
    second->SetChecked(true);
    QVERIFY(w.show());
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    second->setFocus();
    QSignalSpy clicks(first, &TKeldRadioButton::OnClick);

    QTest::keyClick(&w.window, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(first->hasFocus());
    // The wait gives any delayed click time to arrive before the checks below show that the hot
    // key only moved the focus.
    QTest::qWait(300);
    QVERIFY(!first->Checked());
    QVERIFY(second->Checked());
    QCOMPARE(clicks.size(), 0);
    // Space then checks it.
    QTest::keyClick(first, Qt::Key_Space);
    QVERIFY(first->Checked());
    QVERIFY(!second->Checked());
}

void TestKeldRadioButton::doubleClick() {
    Window w;
    TKeldRadioButton* button = w.add(&w.window, QStringLiteral("First"), 0);
    QVERIFY(w.show());
    QSignalSpy doubles(button, &TKeldRadioButton::OnDblClick);
    QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(20, 8));
    QCOMPARE(doubles.size(), 1);
    QCOMPARE(doubles.first().first().value<QObject*>(), button);
}

void TestKeldRadioButton::boxPicture_data() {
    QTest::addColumn<bool>("checked");
    QTest::addColumn<TLeftRight>("alignment");
    QTest::addColumn<int>("boxLeft");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("unchecked") << false << taRightJustify << 0 << QColor(200, 0, 0);
    QTest::newRow("checked") << true << taRightJustify << 0 << QColor(0, 200, 0);
    // With the box at the right, the 12-pixel glyph starts at 113 - 12 = 101.
    QTest::newRow("box at the right") << true << taLeftJustify << 101 << QColor(0, 200, 0);
}

void TestKeldRadioButton::boxPicture() {
    QFETCH(bool, checked);
    QFETCH(TLeftRight, alignment);
    QFETCH(int, boxLeft);
    QFETCH(QColor, colour);
    Window w;
    TKeldRadioButton* button = w.add(&w.window, QStringLiteral("First"), 0);
    button->SetChecked(checked);
    button->setAlignment(alignment);
    QVERIFY(w.show());
    const QImage image = button->grab().toImage();
    // The three points inside the glyph show which frame was drawn; the point at row 0 shows the
    // key-colour row painted as the window background, and row 13 lies below the glyph.
    QCOMPARE(image.pixelColor(boxLeft + 6, 6), colour);
    QCOMPARE(image.pixelColor(boxLeft, 11), colour);
    QCOMPARE(image.pixelColor(boxLeft + 11, 1), colour);
    QCOMPARE(image.pixelColor(boxLeft + 6, 0), QColor(150, 90, 30));
    QCOMPARE(image.pixelColor(boxLeft + 6, 13), QColor(150, 90, 30));
}

void TestKeldRadioButton::captionColours() {
    Window w;
    TKeldRadioButton* button = w.add(&w.window, QStringLiteral("&Wide"), 0);
    QFont big = button->font();
    // A large bold font gives the hot-key letter enough pixels for the counts below.
    big.setPixelSize(16);
    big.setBold(true);
    button->setFont(big);
    button->resize(150, 30);
    QVERIFY(w.show());
    // Enabled: the hot-key letter white.
    QImage image = button->grab().toImage();
    // Enabled, the hot-key letter is drawn in white and nothing is drawn in the disabled colour.
    QVERIFY(countColour(image, QColor(255, 255, 255)) > 5);
    QCOMPARE(countColour(image, QColor(100, 60, 20)), 0);
    // Disabled: (150,90,30) darkened by 3.
    button->setEnabled(false);
    image = button->grab().toImage();
    // Disabled, the caption uses (100,60,20) and white disappears entirely.
    QVERIFY(countColour(image, QColor(100, 60, 20)) > 5);
    QCOMPARE(countColour(image, QColor(255, 255, 255)), 0);
}

void TestKeldRadioButton::accessibility() {
    Window w;
    TKeldRadioButton* button = w.add(&w.window, QStringLiteral("&Alpha"), 0);
    QVERIFY(w.show());
    QAccessibleInterface* info = QAccessible::queryAccessibleInterface(button);
    QVERIFY(info);
    QCOMPARE(info->role(), QAccessible::RadioButton);
    // The accessible name is the caption without its "&" mark.
    QCOMPARE(info->text(QAccessible::Name), QStringLiteral("Alpha"));
    QVERIFY(!info->state().checked);
    button->SetChecked(true);
    // The same interface reports the new state, so the checked state is read live.
    QVERIFY(info->state().checked);
}

KEP_TEST_MAIN(TestKeldRadioButton)
#include "tst_keldradiobutton.moc"
