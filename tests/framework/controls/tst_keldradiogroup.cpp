/*
 * Tests the radio group: how it lays out its item buttons in columns, keeps Columns and ItemIndex
 * within range, and rebuilds and names its buttons when Items change. It also checks which of
 * OnClick, AfterChange, itemIndexChanged and OnModify each kind of change emits. The helpers at
 * the top build item lists, list the checked buttons, click a button on its indicator and show a
 * three-item group, so most tests start from showThreeItems and then act through the mouse or
 * keyboard. Tests that send keys first activate the window and wait for it, so the keys reach the
 * focused button.
 */
#include "KeldGroupButton.h"
#include "KeldRadioGroup.h"
#include "KeldTestMain.h"
#include "PropertySetterCheck.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

namespace {
QStringList itemList(int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items.append(QStringLiteral("Item %1").arg(i));
    return items;
}

// The indexes of the checked buttons, to see at once that exactly one (or none) is checked.
QList<int> checkedButtons(const TKeldRadioGroup& group) {
    QList<int> checked;
    for (int i = 0; i < group.Buttons().size(); ++i) {
        if (group.Buttons()[i]->isChecked())
            checked.append(i);
    }
    return checked;
}

QList<int> only(int index) {
    // A negative index means nothing is selected and gives an empty list, matching checkedButtons
    // when no button is checked.
    return index < 0 ? QList<int>() : QList<int>{index};
}

// Clicks a button the way a user does: on its indicator.
void clickButton(QRadioButton* button) {
    // Six pixels in from the left edge, at half the height, is where the indicator sits, so the
    // click toggles the button and does not depend on how long the caption is.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Shows `group` with three items, item `index` selected; false when it does not come up.
bool showThreeItems(TKeldRadioGroup& group, int index) {
    // The size is set before the items, so the buttons are arranged into 200 by 90 from the start.
    group.resize(200, 90);
    group.setItems(itemList(3));
    group.setItemIndex(index);
    group.show();
    return QTest::qWaitForWindowExposed(&group);
}

bool singleColour(const QImage& image) {
    // Every pixel is compared with the top-left one; any difference means something was drawn.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}
} // namespace

class TestKeldRadioGroup : public QObject {
    Q_OBJECT

private slots:
    void arrangement_data();
    void arrangement();
    void followsResizeAndColumns();
    void clamping_data();
    void clamping();
    void changingItems_data();
    void changingItems();
    void buttonNames();
    void userClick();
    void clickOnSelectedItem();
    void indexFromCode();
    void noFrameNoCaption();
    void settersChangeOnlyWhatDiffers_data();
    void settersChangeOnlyWhatDiffers();
    void modifyMayRefuse_data();
    void modifyMayRefuse();
    void arrowsMoveTheSelection_data();
    void arrowsMoveTheSelection();
    void followsEnabling();
    void buttonsBeforeArrangement();
    void reachedByTabWithNothingSelected_data();
    void reachedByTabWithNothingSelected();
};

void TestKeldRadioGroup::arrangement_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QRect>>("geometry");

    // Items fill each column top to bottom before moving right; there are ceil(count / columns)
    // rows, each cell is width / columns wide and height / rows high, and both are truncated.
    QTest::newRow("5 items in 2 columns: 3 rows, filled down the first column")
        << 5 << 2 << QSize(200, 90)
        << QList<QRect>{{0, 0, 100, 30},
                        {0, 30, 100, 30},
                        {0, 60, 100, 30},
                        {100, 0, 100, 30},
                        {100, 30, 100, 30}};
    // 201 / 2 truncates to 100 and 92 / 3 to 30, so the leftover pixels stay unused.
    QTest::newRow("sizes that do not divide: cells take the whole part")
        << 5 << 2 << QSize(201, 92)
        << QList<QRect>{{0, 0, 100, 30},
                        {0, 30, 100, 30},
                        {0, 60, 100, 30},
                        {100, 0, 100, 30},
                        {100, 30, 100, 30}};
    QTest::newRow("one column") << 3 << 1 << QSize(120, 75)
                                << QList<QRect>{
                                       {0, 0, 120, 25}, {0, 25, 120, 25}, {0, 50, 120, 25}};
    QTest::newRow("7 items in 3 columns: the last column holds one")
        << 7 << 3 << QSize(300, 90)
        << QList<QRect>{{0, 0, 100, 30},    {0, 30, 100, 30},   {0, 60, 100, 30}, {100, 0, 100, 30},
                        {100, 30, 100, 30}, {100, 60, 100, 30}, {200, 0, 100, 30}};
    // The cell width comes from Columns, not from the item count: 200 / 4 = 50, even though only
    // two cells are filled.
    QTest::newRow("more columns than items: one row")
        << 2 << 4 << QSize(200, 40) << QList<QRect>{{0, 0, 50, 40}, {50, 0, 50, 40}};
}

void TestKeldRadioGroup::arrangement() {
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(QSize, size);
    QFETCH(QList<QRect>, geometry);

    TKeldRadioGroup group;
    group.setItems(itemList(count));
    group.setColumns(columns);
    group.resize(size);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));

    QCOMPARE(group.Buttons().size(), count);
    for (int i = 0; i < count; ++i) {
        QRadioButton* button = group.Buttons()[i];
        QCOMPARE(button->parentWidget(), &group);
        QCOMPARE(button->text(), QStringLiteral("Item %1").arg(i));
        QCOMPARE(button->geometry(), geometry[i]);
        QVERIFY(button->isVisible());
    }
}

void TestKeldRadioGroup::followsResizeAndColumns() {
    TKeldRadioGroup group;
    group.resize(200, 90);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));

    // Items given to a shown group, then the columns changed, then the group resized.
    group.setItems(itemList(4));
    // With the single default column, four rows share 90 pixels: 90 / 4 = 22, so the last item
    // starts at 3 * 22 = 66.
    QCOMPARE(group.Buttons()[3]->geometry(), QRect(0, 66, 200, 22));
    QVERIFY(group.Buttons()[3]->isVisible());
    group.setColumns(2);
    // Two columns give two rows of 45, and item 2 opens the second column.
    QCOMPARE(group.Buttons()[2]->geometry(), QRect(100, 0, 100, 45));
    group.resize(300, 60);
    // The resize is handled through the widget's events, so the new geometry is polled for: 300 /
    // 2 = 150 wide and 60 / 2 = 30 high.
    QTRY_COMPARE(group.Buttons()[3]->geometry(), QRect(150, 30, 150, 30));
}

void TestKeldRadioGroup::clamping_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expectedColumns");
    QTest::addColumn<int>("expectedIndex");

    QTest::newRow("in range") << 3 << 2 << 1 << 2 << 1;
    QTest::newRow("no columns: one") << 3 << 0 << 0 << 1 << 0;
    QTest::newRow("negative columns: one") << 3 << -4 << 0 << 1 << 0;
    // Columns are capped at 16, not at the item count.
    QTest::newRow("20 columns: 16") << 3 << 20 << 0 << 16 << 0;
    QTest::newRow("index past the items: the last") << 3 << 1 << 10 << 1 << 2;
    QTest::newRow("index below -1: none") << 3 << 1 << -5 << 1 << -1;
    // With no items, any index becomes -1.
    QTest::newRow("index in a group without items: none") << 0 << 1 << 0 << 1 << -1;
}

void TestKeldRadioGroup::clamping() {
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(int, index);
    QFETCH(int, expectedIndex);

    TKeldRadioGroup group;
    group.resize(200, 100);
    group.setItems(itemList(count));
    group.setColumns(columns);
    group.setItemIndex(index);
    QTEST(group.Columns(), "expectedColumns");
    QCOMPARE(group.ItemIndex(), expectedIndex);
    QCOMPARE(checkedButtons(group), only(expectedIndex));
}

void TestKeldRadioGroup::changingItems_data() {
    QTest::addColumn<int>("oldCount");
    QTest::addColumn<int>("oldIndex");
    QTest::addColumn<int>("newCount");
    QTest::addColumn<int>("expectedIndex");

    // In every row the old index is clamped to the new range: at most newCount - 1, and -1 stays
    // -1.
    QTest::newRow("cleared: nothing selected, no buttons") << 3 << 2 << 0 << -1;
    QTest::newRow("fewer items than the index: the last") << 5 << 4 << 3 << 2;
    QTest::newRow("fewer items, index still inside") << 5 << 1 << 3 << 1;
    QTest::newRow("more items") << 2 << 1 << 4 << 1;
    QTest::newRow("nothing selected stays so") << 3 << -1 << 1 << -1;
}

void TestKeldRadioGroup::changingItems() {
    QFETCH(int, oldCount);
    QFETCH(int, oldIndex);
    QFETCH(int, newCount);
    QFETCH(int, expectedIndex);

    TKeldRadioGroup group;
    group.resize(200, 100);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    group.setItems(itemList(oldCount));
    group.setItemIndex(oldIndex);
    QCOMPARE(group.ItemIndex(), oldIndex);
    QSignalSpy indexChanges(&group, &TKeldRadioGroup::itemIndexChanged);
    QSignalSpy afterChanges(&group, &TKeldRadioGroup::AfterChange);

    QStringList newItems;
    for (int i = 0; i < newCount; ++i)
        newItems.append(QStringLiteral("New %1").arg(i));
    group.setItems(newItems);
    QCOMPARE(group.Items(), newItems);
    QCOMPARE(group.ItemIndex(), expectedIndex);
    // An index the items leave out is told as a change of ItemIndex, but it is no AfterChange.
    QCOMPARE(indexChanges.size(), expectedIndex == oldIndex ? 0 : 1);
    if (expectedIndex != oldIndex)
        QCOMPARE(indexChanges.first().first().toInt(), expectedIndex);
    QCOMPARE(afterChanges.size(), 0);
    QCOMPARE(group.Buttons().size(), newCount);
    // Buttons of dropped items are gone, not just hidden.
    QCOMPARE(group.findChildren<QRadioButton*>().size(), newCount);
    for (int i = 0; i < newCount; ++i)
        QCOMPARE(group.Buttons()[i]->text(), newItems[i]);
    QCOMPARE(checkedButtons(group), only(expectedIndex));

    // The selection still works on the new buttons.
    if (newCount > 0) {
        clickButton(group.Buttons()[newCount - 1]);
        QCOMPARE(group.ItemIndex(), newCount - 1);
        QCOMPARE(checkedButtons(group), only(newCount - 1));
    }
}

void TestKeldRadioGroup::buttonNames() {
    TKeldRadioGroup group;
    group.setObjectName(QStringLiteral("rgOra"));
    group.setItems(itemList(3));
    QStringList names;
    for (QRadioButton* button : group.Buttons())
        names.append(button->objectName());
    // Each button's object name is the group's name followed by its position counted from 1.
    QCOMPARE(names, (QStringList{"rgOra1", "rgOra2", "rgOra3"}));

    // Positions stay numbered from 1 when the list shrinks and grows again.
    group.setItems(itemList(1));
    group.setItems(itemList(4));
    names.clear();
    for (QRadioButton* button : group.Buttons())
        names.append(button->objectName());
    QCOMPARE(names, (QStringList{"rgOra1", "rgOra2", "rgOra3", "rgOra4"}));
    // The rebuilt fourth button is findable by its name as a child of the group.
    QCOMPARE(group.findChild<QRadioButton*>(QStringLiteral("rgOra4")), group.Buttons()[3]);
}

void TestKeldRadioGroup::userClick() {
    TKeldRadioGroup group;
    QVERIFY(showThreeItems(group, 0));
    QSignalSpy clicks(&group, &TKeldRadioGroup::OnClick);
    QSignalSpy changes(&group, &TKeldRadioGroup::AfterChange);

    clickButton(group.Buttons()[2]);
    QCOMPARE(group.ItemIndex(), 2);
    QCOMPARE(checkedButtons(group), only(2));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.first().first().value<QObject*>(), &group);
    QCOMPARE(changes.size(), 1);
    // Both signals carry the group, not the clicked button, as their first argument.
    QCOMPARE(changes.first().first().value<QObject*>(), &group);
    // Handlers of AfterChange see the new index.
    int seenIndex = -2;
    // The index is recorded inside the handler, so the check below shows ItemIndex is already
    // updated when AfterChange is emitted.
    connect(&group, &TKeldRadioGroup::AfterChange, &group, [&] { seenIndex = group.ItemIndex(); });
    clickButton(group.Buttons()[1]);
    QCOMPARE(seenIndex, 1);
    QCOMPARE(checkedButtons(group), only(1));
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(changes.size(), 2);
}

void TestKeldRadioGroup::clickOnSelectedItem() {
    TKeldRadioGroup group;
    QVERIFY(showThreeItems(group, 1));
    QSignalSpy changes(&group, &TKeldRadioGroup::AfterChange);

    // The buttons are not auto-exclusive: a second click must not uncheck the selected one.
    clickButton(group.Buttons()[1]);
    QCOMPARE(group.ItemIndex(), 1);
    QCOMPARE(checkedButtons(group), only(1));
    // Clicking the item that is already selected emits no AfterChange.
    QCOMPARE(changes.size(), 0);
    clickButton(group.Buttons()[1]);
    QCOMPARE(checkedButtons(group), only(1));
}

void TestKeldRadioGroup::indexFromCode() {
    TKeldRadioGroup group;
    group.setItems(itemList(3));
    QSignalSpy clicks(&group, &TKeldRadioGroup::OnClick);
    QSignalSpy changes(&group, &TKeldRadioGroup::AfterChange);

    group.setItemIndex(2);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(checkedButtons(group), only(2));
    group.setItemIndex(0);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(checkedButtons(group), only(0));
    // Setting the same index again emits nothing.
    group.setItemIndex(0);
    QCOMPARE(changes.size(), 2);
    group.setItemIndex(-1);
    // Clearing the selection counts as a change and unchecks every button.
    QCOMPARE(changes.size(), 3);
    QCOMPARE(checkedButtons(group), QList<int>());
    // Changes made from code never emit OnClick.
    QCOMPARE(clicks.size(), 0);
}

void TestKeldRadioGroup::noFrameNoCaption() {
    TKeldRadioGroup group;
    group.setTitle(QStringLiteral("Servers"));
    group.resize(160, 80);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    // The title is set, yet the group paints only its background: no frame and no caption.
    QVERIFY(singleColour(group.grab().toImage()));

    // A plain group box with the same title does draw something here.
    QGroupBox plain(QStringLiteral("Servers"));
    plain.resize(160, 80);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    // A group box drawn with the same style does leave marks, so the check above cannot pass
    // merely because the style draws nothing.
    QVERIFY(!singleColour(plain.grab().toImage()));
}

void TestKeldRadioGroup::settersChangeOnlyWhatDiffers_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("changed");

    // Each value differs from the state showThreeItems leaves: three items, index 0 and one
    // column.
    QTest::newRow("Items") << QByteArray("Items") << QVariant(itemList(4));
    QTest::newRow("ItemIndex") << QByteArray("ItemIndex") << QVariant(2);
    QTest::newRow("Columns") << QByteArray("Columns") << QVariant(2);
}

void TestKeldRadioGroup::settersChangeOnlyWhatDiffers() {
    QFETCH(QByteArray, property);
    QFETCH(QVariant, changed);

    TKeldRadioGroup group;
    QVERIFY(showThreeItems(group, 0));
    CheckPropertySetter(group, property.constData(), changed, true);
}

void TestKeldRadioGroup::modifyMayRefuse_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("allow");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubles");

    // The three ways of selecting item 1 expect the same results: refused leaves index 0 with no
    // click, and allowed moves to 1 with one click.
    for (const QString how : {"click", "Space", "arrow"}) {
        QTest::newRow(qPrintable(how + ", refused")) << how << false << 0 << 0 << 0;
        QTest::newRow(qPrintable(how + ", allowed")) << how << true << 1 << 1 << 0;
    }
    // A double click is a click, then a double click, each asked.
    QTest::newRow("double click, refused") << QString("double click") << false << 0 << 0 << 0;
    // When allowed, the first click selects the item; the double click then adds one OnDblClick
    // but no second OnClick, since the item is already selected.
    QTest::newRow("double click, allowed") << QString("double click") << true << 1 << 1 << 1;
}

void TestKeldRadioGroup::modifyMayRefuse() {
    QFETCH(QString, how);
    QFETCH(bool, allow);
    QFETCH(int, index);
    QFETCH(int, clicks);
    QFETCH(int, doubles);

    TKeldRadioGroup group;
    QVERIFY(showThreeItems(group, 0));
    group.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&group));
    int asked = 0;
    connect(&group, &TKeldRadioGroup::OnModify, &group, [&](QObject* sender, bool& canModify) {
        QCOMPARE(sender, &group);
        // Each handler call is expected to start with canModify set to true.
        QVERIFY(canModify);
        ++asked;
        canModify = allow;
    });
    QSignalSpy clickSpy(&group, &TKeldRadioGroup::OnClick);
    QSignalSpy changes(&group, &TKeldRadioGroup::AfterChange);
    QSignalSpy doubleSpy(group.Buttons()[1], &TKeldRadioButton::OnDblClick);

    TKeldGroupButton* second = group.Buttons()[1];
    if (how == "click") {
        clickButton(second);
    } else if (how == "Space") {
        second->setFocus();
        QTest::keyClick(second, Qt::Key_Space);
    } else if (how == "arrow") {
        group.Buttons()[0]->setFocus();
        // Down from the first item goes to the second, the same target as the other ways.
        QTest::keyClick(group.Buttons()[0], Qt::Key_Down);
    } else {
        // The first click of the pair, then the second press, which arrives as a double click.
        clickButton(second);
        QTest::mouseDClick(second, Qt::LeftButton, {}, QPoint(6, second->height() / 2));
    }
    QCOMPARE(group.ItemIndex(), index);
    QCOMPARE(checkedButtons(group), only(index));
    QCOMPARE(clickSpy.size(), clicks);
    // AfterChange follows OnClick one for one in every row.
    QCOMPARE(changes.size(), clicks);
    QCOMPARE(doubleSpy.size(), doubles);
    // Asked once for each thing the user does.
    QCOMPARE(asked, how == "double click" ? 2 : 1);
}

void TestKeldRadioGroup::arrowsMoveTheSelection_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("down") << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("right") << 1 << int(Qt::Key_Right) << 2;
    QTest::newRow("up") << 2 << int(Qt::Key_Up) << 1;
    QTest::newRow("left") << 1 << int(Qt::Key_Left) << 0;
    // Moving past either end wraps around to the other end.
    QTest::newRow("down from the last: the first") << 2 << int(Qt::Key_Down) << 0;
    QTest::newRow("up from the first: the last") << 0 << int(Qt::Key_Up) << 2;
}

void TestKeldRadioGroup::arrowsMoveTheSelection() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    TKeldRadioGroup group;
    QVERIFY(showThreeItems(group, from));
    group.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&group));
    group.Buttons()[from]->setFocus();
    QSignalSpy clicks(&group, &TKeldRadioGroup::OnClick);
    // In the single default column of three items, Down and Right both move to the next item, and
    // Up and Left to the previous one.
    QTest::keyClick(group.Buttons()[from], Qt::Key(key));
    QCOMPARE(group.ItemIndex(), to);
    QCOMPARE(checkedButtons(group), only(to));
    QVERIFY(group.Buttons()[to]->hasFocus());
    // Each arrow key emits one OnClick, as a mouse click does.
    QCOMPARE(clicks.size(), 1);
    // Only the checked item is in the tab order.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(group.Buttons()[i]->TabStop(), i == to);
}

void TestKeldRadioGroup::followsEnabling() {
    TKeldRadioGroup group;
    group.setEnabled(false);
    group.setItems(itemList(2));
    // Buttons created while the group is disabled start disabled, and they follow each later
    // change of the group.
    QVERIFY(!group.Buttons()[0]->isEnabled());
    group.setEnabled(true);
    QVERIFY(group.Buttons()[1]->isEnabled());
    group.setEnabled(false);
    QVERIFY(!group.Buttons()[1]->isEnabled());
}

void TestKeldRadioGroup::buttonsBeforeArrangement() {
    // A group button is made hidden; the arrangement shows it.
    TKeldRadioGroup group;
    auto* loose = new TKeldGroupButton(&group);
    QVERIFY(loose->isHidden());
    QCOMPARE(loose->Group(), &group);
    // Being a child of the group does not put a button into Buttons; only buttons built for the
    // items are listed there.
    QVERIFY(!group.Buttons().contains(loose));
}

void TestKeldRadioGroup::reachedByTabWithNothingSelected_data() {
    QTest::addColumn<int>("itemIndex");
    QTest::addColumn<int>("focused");
    QTest::newRow("nothing selected: the first item") << -1 << 0;
    QTest::newRow("the selected item") << 2 << 2;
}

void TestKeldRadioGroup::reachedByTabWithNothingSelected() {
    QFETCH(int, itemIndex);
    QFETCH(int, focused);
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* group = new TKeldRadioGroup(&window);
    group->setGeometry(0, 30, 120, 90);
    group->setItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    group->setItemIndex(itemIndex);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    // Tab enters the group at the checked item, or at the first item when none is checked; the
    // polling allows for the focus change to arrive through events.
    QTRY_COMPARE(QApplication::focusWidget(), group->Buttons().at(focused));
    // Choosing an item from code moves the Tab stop to it.
    group->setItemIndex(1);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    // Changing the index from code moves the tab stop, so the next Tab lands on item 1.
    QTRY_COMPARE(QApplication::focusWidget(), group->Buttons().at(1));
}

KEP_TEST_MAIN(TestKeldRadioGroup)
#include "tst_keldradiogroup.moc"
