/*
 * Checks ApplyAlignLayouts against child widgets that carry the Align, AlignWithMargins, Margins
 * and BorderWidth properties a form resource sets. Each case builds children with addChild,
 * applies the layouts once, shows the parent and compares child geometries with expected
 * rectangles. The data-driven rows cover placing order, insets, margins, hidden and unaligned
 * children in a fixed 200 x 100 parent. The other tests check nested containers, and that
 * placement is redone after a resize or after a child is hidden or shown.
 */
#include "KeldAlignLayout.h"

#include <QWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// A child control as a form resource describes it, and where it should end up in a 200 x 100
// container.
struct Child {
    QString align = {}; // the "Align" property; empty: not set
    // Starting geometry; it also orders children on the same side, so two alTop children are
    // stacked by their designed top.
    QRect designed = {};
    QRect expected = {}; // null: not checked
    // Read as left, top, right, bottom: with "1,2,3,4" an alTop child in a 200 wide parent lands
    // at x 1, y 2 and is 196 wide.
    QString margins = {};
    bool withMargins = false;
    bool hidden = false;
};
using Children = QList<Child>;

// The parent owns the new child; only properties the row gives are set, so an unset field tests
// the layout's default.
QWidget* addChild(QWidget* parent, const Child& child) {
    auto* widget = new QWidget(parent);
    widget->setGeometry(child.designed);
    if (!child.align.isEmpty())
        widget->setProperty("Align", child.align);
    if (child.withMargins)
        widget->setProperty("AlignWithMargins", true);
    if (!child.margins.isEmpty())
        widget->setProperty("Margins", child.margins);
    if (child.hidden)
        widget->hide();
    return widget;
}
} // namespace

Q_DECLARE_METATYPE(Children)

class TestKeldAlignLayout : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void nestedContainers();
    void followsResize();
    void hidingAChildGivesBackItsRoom();
};

void TestKeldAlignLayout::layout_data() {
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<Children>("children");

    // Listed against the placing order, which must not depend on the resource order.
    QTest::newRow("top, bottom, left, right, then client")
        << 0
        << Children{
               {.align = u"alClient"_s, .designed = {5, 5, 5, 5}, .expected = {30, 20, 130, 70}},
               {.align = u"alRight"_s,
                .designed = {100, 30, 40, 50},
                .expected = {160, 20, 40, 70}},
               {.align = u"alLeft"_s, .designed = {0, 30, 30, 50}, .expected = {0, 20, 30, 70}},
               {.align = u"alBottom"_s, .designed = {0, 80, 50, 10}, .expected = {0, 90, 200, 10}},
               {.align = u"alTop"_s, .designed = {0, 0, 50, 20}, .expected = {0, 0, 200, 20}},
           };
    // Every side loses 5: the bottom child sits at 100-5-10 = 85 and the client spans y 25 to 85,
    // so 60 high.
    QTest::newRow("border width insets every side")
        << 5
        << Children{
               {.align = u"alTop"_s, .designed = {0, 0, 10, 20}, .expected = {5, 5, 190, 20}},
               {.align = u"alBottom"_s, .designed = {0, 0, 10, 10}, .expected = {5, 85, 190, 10}},
               {.align = u"alClient"_s, .designed = {0, 0, 10, 10}, .expected = {5, 25, 190, 60}},
           };
    // The top child ends at 2+20+4 = 26; the left one, 3 on each side, sits at 3,29 and is
    // 100-26-3-3 = 68 high; the client starts at x 3+30+3 = 36, leaving 164 x 74.
    QTest::newRow("margins, 3 when not given")
        << 0
        << Children{
               {.align = u"alTop"_s,
                .designed = {0, 0, 10, 20},
                .expected = {1, 2, 196, 20},
                .margins = u"1,2,3,4"_s,
                .withMargins = true},
               {.align = u"alLeft"_s,
                .designed = {0, 0, 30, 10},
                .expected = {3, 29, 30, 68},
                .withMargins = true},
               {.align = u"alClient"_s, .designed = {0, 0, 10, 10}, .expected = {36, 26, 164, 74}},
           };
    QTest::newRow("margins only with AlignWithMargins")
        << 0
        << Children{
               {.align = u"alTop"_s,
                .designed = {0, 0, 10, 20},
                .expected = {0, 0, 200, 20},
                .margins = u"5,5,5,5"_s},
               {.align = u"alClient"_s, .designed = {0, 0, 10, 10}, .expected = {0, 20, 200, 80}},
           };
    QTest::newRow("tops in the order of their designed top")
        << 0
        << Children{
               {.align = u"alTop"_s, .designed = {0, 50, 10, 10}, .expected = {0, 20, 200, 10}},
               {.align = u"alTop"_s, .designed = {0, 0, 10, 20}, .expected = {0, 0, 200, 20}},
           };
    QTest::newRow("tops at the same designed top in resource order")
        << 0
        << Children{
               {.align = u"alTop"_s, .designed = {0, 0, 10, 10}, .expected = {0, 0, 200, 10}},
               {.align = u"alTop"_s, .designed = {0, 0, 10, 20}, .expected = {0, 10, 200, 20}},
           };
    // The child designed at y 80 is nearer the bottom, so it takes 90..100 and the other stacks
    // above it at 80.
    QTest::newRow("bottoms nearest the bottom first")
        << 0
        << Children{
               {.align = u"alBottom"_s, .designed = {0, 10, 10, 10}, .expected = {0, 80, 200, 10}},
               {.align = u"alBottom"_s, .designed = {0, 80, 10, 10}, .expected = {0, 90, 200, 10}},
           };
    QTest::newRow("lefts and rights nearest their edge first")
        << 0
        << Children{
               {.align = u"alLeft"_s, .designed = {50, 0, 10, 10}, .expected = {20, 0, 10, 100}},
               {.align = u"alLeft"_s, .designed = {0, 0, 20, 10}, .expected = {0, 0, 20, 100}},
               {.align = u"alRight"_s, .designed = {100, 0, 10, 10}, .expected = {170, 0, 10, 100}},
               {.align = u"alRight"_s, .designed = {180, 0, 20, 10}, .expected = {180, 0, 20, 100}},
           };
    // The hidden child's expected rect is null, so layout() does not check it; the visible top
    // moves up to y 0.
    QTest::newRow("hidden child takes no room")
        << 0
        << Children{
               {.align = u"alTop"_s, .designed = {0, 0, 10, 20}, .expected = {}, .hidden = true},
               {.align = u"alTop"_s, .designed = {0, 30, 10, 10}, .expected = {0, 0, 200, 10}},
               {.align = u"alClient"_s, .designed = {0, 0, 10, 10}, .expected = {0, 10, 200, 90}},
           };
    // Empty, alNone and alMiddle all leave the child where it was designed, while the client still
    // fills the whole parent.
    QTest::newRow("children without alignment keep their geometry")
        << 0
        << Children{
               {.align = {}, .designed = {10, 10, 30, 30}, .expected = {10, 10, 30, 30}},
               {.align = u"alNone"_s, .designed = {50, 10, 30, 30}, .expected = {50, 10, 30, 30}},
               {.align = u"alMiddle"_s, .designed = {90, 10, 30, 30}, .expected = {90, 10, 30, 30}},
               {.align = u"alClient"_s, .designed = {0, 0, 1, 1}, .expected = {0, 0, 200, 100}},
           };
}

void TestKeldAlignLayout::layout() {
    QFETCH(int, borderWidth);
    QFETCH(Children, children);

    QWidget parent;
    parent.setFixedSize(200, 100);
    // A zero row leaves BorderWidth unset, so it checks the layout with no such property at all.
    if (borderWidth)
        parent.setProperty("BorderWidth", borderWidth);
    QList<QWidget*> widgets;
    for (const Child& child : std::as_const(children))
        widgets.append(addChild(&parent, child));

    ApplyAlignLayouts(&parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QList<QRect> actual;
    QList<QRect> expected;
    for (qsizetype i = 0; i < children.size(); ++i) {
        // A child with a null expected rect is compared as QRect() against QRect() and always
        // matches; comparing whole lists reports every wrong child at once.
        actual.append(children[i].expected.isNull() ? QRect() : widgets[i]->geometry());
        expected.append(children[i].expected);
    }
    QCOMPARE(actual, expected);
}

// One ApplyAlignLayouts call on the top parent must reach the panel's children too: BorderWidth 2
// insets inner to 2,2 and 200-4 by 40-4.
void TestKeldAlignLayout::nestedContainers() {
    QWidget parent;
    parent.setFixedSize(200, 100);
    QWidget* panel = addChild(&parent, {.align = u"alTop"_s, .designed = {0, 0, 50, 40}});
    panel->setProperty("BorderWidth", 2);
    QWidget* inner = addChild(panel, {.align = u"alClient"_s, .designed = {0, 0, 5, 5}});
    QWidget* rest = addChild(&parent, {.align = u"alClient"_s, .designed = {0, 0, 5, 5}});

    ApplyAlignLayouts(&parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QCOMPARE(panel->geometry(), QRect(0, 0, 200, 40));
    QCOMPARE(inner->geometry(), QRect(2, 2, 196, 36));
    QCOMPARE(rest->geometry(), QRect(0, 40, 200, 60));
}

void TestKeldAlignLayout::followsResize() {
    QWidget parent;
    // resize instead of setFixedSize, so the parent can grow later.
    parent.resize(200, 100);
    QWidget* top = addChild(&parent, {.align = u"alTop"_s, .designed = {0, 0, 10, 20}});
    QWidget* right = addChild(&parent, {.align = u"alRight"_s, .designed = {150, 0, 50, 10}});
    QWidget* client = addChild(&parent, {.align = u"alClient"_s, .designed = {0, 0, 5, 5}});
    ApplyAlignLayouts(&parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    parent.resize(300, 150);
    QTRY_COMPARE(parent.size(), QSize(300, 150));
    // QTRY_COMPARE retries while events are processed, since the relayout follows the resize; the
    // 50 wide right child leaves 300-50 = 250 for the client.
    QTRY_COMPARE(client->geometry(), QRect(0, 20, 250, 130));
    QCOMPARE(top->geometry(), QRect(0, 0, 300, 20));
    QCOMPARE(right->geometry(), QRect(250, 20, 50, 130));
}

void TestKeldAlignLayout::hidingAChildGivesBackItsRoom() {
    QWidget parent;
    parent.setFixedSize(200, 100);
    QWidget* top = addChild(&parent, {.align = u"alTop"_s, .designed = {0, 0, 10, 20}});
    QWidget* client = addChild(&parent, {.align = u"alClient"_s, .designed = {0, 0, 5, 5}});
    ApplyAlignLayouts(&parent);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(client->geometry(), QRect(0, 20, 200, 80));

    // Hiding and showing must each trigger a new placement without another ApplyAlignLayouts call.
    top->hide();
    QTRY_COMPARE(client->geometry(), QRect(0, 0, 200, 100));
    top->show();
    QTRY_COMPARE(client->geometry(), QRect(0, 20, 200, 80));
}

QTEST_MAIN(TestKeldAlignLayout)
#include "tst_keldalignlayout.moc"
