/*
 * Tests TKeldNetscapeToolbar, a bar whose grip button at its left edge folds it to a 15-pixel
 * strip and unfolds it to its full height, hiding and showing its other children. The tests cover
 * the created state and the folded and unfolded geometry for each Align value. They check that
 * unfolding shows only what the fold hid and that OnShowHide is emitted on every assignment of the
 * hidden state. A click sends a TKeldToolbarToggledEvent to the program's main form, which
 * MainForm here records. PixelSizes is checked as well.
 */
#include "KeldForms.h"
#include "KeldImageSource.h"
#include "KeldNetscapeToolbar.h"
#include "KeldPixelSizes.h"
#include "KeldTestMain.h"
#include "KeldToolbarToggledEvent.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>

namespace {
// The program's main form, keeping the tool bar messages it receives.
class MainForm : public TKeldForm {
public:
    // The two values copied from each toolbar event, in the order received.
    struct Message {
        int WParam;
        int LParam;
    };
    QList<Message> Received;

protected:
    bool event(QEvent* event) override {
        // The static_cast holds because this event type is checked first; returning true consumes
        // the event.
        if (event->type() == QEvent::User + 0x1403) {
            const auto* toggled = static_cast<TKeldToolbarToggledEvent*>(event);
            Received.append({toggled->WParam, toggled->LParam});
            return true;
        }
        return TKeldForm::event(event);
    }
};

QSize glyphSize(const QAbstractButton* button) {
    // The grip's image is read from its Glyph property; the device-independent size keeps the
    // check free of the screen's pixel ratio.
    return button->property("Glyph").value<QImage>().deviceIndependentSize().toSize();
}
} // namespace

class TestKeldNetscapeToolbar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pixelSizes();
    void created();
    void foldAndUnfold_data();
    void foldAndUnfold();
    void unfoldingShowsOnlyWhatTheFoldHid();
    void everyAssignmentRaisesOnShowHide();
    void clickTellsTheMainForm_data();
    void clickTellsTheMainForm();
};

void TestKeldNetscapeToolbar::initTestCase() {
    CreateImageSource();
}

void TestKeldNetscapeToolbar::pixelSizes() {
    // Only the length and three entries are checked, each of them equal to its index.
    QCOMPARE(PixelSizes.size(), size_t(50));
    QCOMPARE(PixelSizes[0], 0);
    QCOMPARE(PixelSizes[8], 8);
    QCOMPARE(PixelSizes[49], 49);
}

void TestKeldNetscapeToolbar::created() {
    QWidget form;
    form.resize(300, 200);
    TKeldNetscapeToolbar bar(&form);
    bar.resize(300, bar.height());
    QAbstractButton* button = bar.Button();
    QCOMPARE(bar.property("Align").toString(), QStringLiteral("alTop"));
    QCOMPARE(bar.height(), 38);
    QCOMPARE(bar.Hidden(), false);
    QCOMPARE(button->parentWidget(), &bar);
    // The grip is 8 pixels wide and as tall as the bar, at the bar's left edge.
    QCOMPARE(button->geometry(), QRect(0, 0, 8, 38));
    QCOMPARE(button->property("Tag").toInt(), -999);
    QCOMPARE(button->property("NumGlyphs").toInt(), 1);
    QCOMPARE(button->text(), QString());
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QCOMPARE(button->toolTip(), QStringLiteral("Ascunde#bara de butoane"));
    // The same text as the tooltip, with a space where the tooltip has '#'.
    QCOMPARE(button->accessibleName(), QStringLiteral("Ascunde bara de butoane"));
    // The vertical grip, 6 × 24.
    QCOMPARE(glyphSize(button), QSize(6, 24));
}

void TestKeldNetscapeToolbar::foldAndUnfold_data() {
    QTest::addColumn<QString>("align");
    QTest::addColumn<QRect>("unfolded");
    QTest::addColumn<QRect>("folded");

    // In a 300 × 300 parent.
    QTest::newRow("top") << "alTop" << QRect(0, 0, 300, 38) << QRect(0, 0, 300, 15);
    QTest::newRow("bottom keeps its bottom edge")
        << "alBottom" << QRect(0, 262, 300, 38) << QRect(0, 285, 300, 15);
    QTest::newRow("bottom, taller")
        << "alBottom" << QRect(0, 240, 300, 60) << QRect(0, 285, 300, 15);
    QTest::newRow("unaligned stays put")
        << "" << QRect(10, 100, 200, 50) << QRect(10, 100, 200, 15);
}

void TestKeldNetscapeToolbar::foldAndUnfold() {
    QFETCH(QString, align);
    QFETCH(QRect, unfolded);
    QFETCH(QRect, folded);

    QWidget form;
    form.resize(300, 300);
    TKeldNetscapeToolbar bar(&form);
    bar.setProperty("Align", align);
    bar.setGeometry(unfolded);
    QLabel first(QStringLiteral("first"), &bar);
    first.setGeometry(20, 2, 60, 20);
    QLabel second(QStringLiteral("second"), &bar);
    second.setGeometry(90, 2, 60, 20);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QAbstractButton* button = bar.Button();

    bar.setBarHidden(true);
    QCOMPARE(bar.Hidden(), true);
    QCOMPARE(bar.geometry(), folded);
    // The unfolded height is kept so that unfolding restores it.
    QCOMPARE(bar.FullHeight(), unfolded.height());
    // Folded, the grip becomes 24 × 15 with a horizontal 24 × 6 glyph.
    QCOMPARE(button->geometry(), QRect(0, 0, 24, 15));
    QCOMPARE(button->isVisible(), true);
    QCOMPARE(button->toolTip(), QStringLiteral("Arata#bara de butoane"));
    QCOMPARE(glyphSize(button), QSize(24, 6));
    QCOMPARE(first.isVisible(), false);
    QCOMPARE(second.isVisible(), false);

    bar.setBarHidden(false);
    QCOMPARE(bar.Hidden(), false);
    QCOMPARE(bar.geometry(), unfolded);
    QCOMPARE(button->geometry(), QRect(0, 0, 8, unfolded.height()));
    QCOMPARE(button->toolTip(), QStringLiteral("Ascunde#bara de butoane"));
    QCOMPARE(button->property("Tag").toInt(), -999);
    QCOMPARE(glyphSize(button), QSize(6, 24));
    QCOMPARE(first.isVisible(), true);
    QCOMPARE(second.isVisible(), true);
}

// A child hidden before folding stays hidden after unfolding. A child freed while the bar is
// folded is skipped when it unfolds.
void TestKeldNetscapeToolbar::unfoldingShowsOnlyWhatTheFoldHid() {
    QWidget form;
    form.resize(300, 300);
    TKeldNetscapeToolbar bar(&form);
    bar.setGeometry(0, 0, 300, 38);
    QLabel shown(QStringLiteral("shown"), &bar);
    QLabel kept(QStringLiteral("hidden by the host"), &bar);
    kept.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    bar.setBarHidden(true);
    bar.setBarHidden(false);
    QCOMPARE(shown.isVisible(), true);
    QCOMPARE(kept.isHidden(), true);

    // A control freed while the bar is folded is simply gone when it unfolds.
    auto* freed = new QLabel(QStringLiteral("freed"), &bar);
    bar.setBarHidden(true);
    delete freed;
    bar.setBarHidden(false);
    QCOMPARE(shown.isVisible(), true);
}

// OnShowHide is emitted on every assignment, including one that changes nothing, and also through
// the Hidden property and a grip click.
void TestKeldNetscapeToolbar::everyAssignmentRaisesOnShowHide() {
    QWidget form;
    form.resize(300, 300);
    TKeldNetscapeToolbar bar(&form);
    bar.setGeometry(0, 0, 300, 38);
    QSignalSpy raised(&bar, &TKeldNetscapeToolbar::OnShowHide);

    bar.setBarHidden(false);
    QCOMPARE(raised.count(), 1);
    QCOMPARE(bar.height(), 38);
    bar.setBarHidden(true);
    QCOMPARE(raised.count(), 2);
    // Folding a folded bar changes nothing but is still reported, and the height it unfolds to
    // stays the unfolded one.
    bar.setBarHidden(true);
    QCOMPARE(raised.count(), 3);
    // Folding twice does not overwrite the remembered height with the folded 15.
    QCOMPARE(bar.FullHeight(), 38);
    QCOMPARE(bar.height(), 15);
    QVERIFY(bar.setProperty("Hidden", false));
    QCOMPARE(raised.count(), 4);
    QCOMPARE(bar.height(), 38);
    // A click is reported once.
    bar.Button()->click();
    QCOMPARE(raised.count(), 5);
    QCOMPARE(raised.last().first().value<QObject*>(), &bar);
}

void TestKeldNetscapeToolbar::clickTellsTheMainForm_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("wParam");

    // WParam is the bar's height less the folded 15 (38 → 23, 60 → 45); LParam is 1 on folding and
    // 0 on unfolding.
    QTest::newRow("created height") << 38 << 23;
    QTest::newRow("taller bar") << 60 << 45;
}

void TestKeldNetscapeToolbar::clickTellsTheMainForm() {
    QFETCH(int, height);
    QFETCH(int, wParam);

    MainForm main;
    main.setWindowFlag(Qt::FramelessWindowHint);
    main.resize(400, 300);
    TKeldNetscapeToolbar bar(&main);
    bar.setGeometry(0, 0, 400, height);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The event goes to this form, which the check confirms TKeldForm::MainForm returns.
    QCOMPARE(TKeldForm::MainForm(), &main);

    QTest::mouseClick(bar.Button(), Qt::LeftButton, {}, QPoint(4, height / 2));
    QCOMPARE(bar.Hidden(), true);
    QCOMPARE(bar.height(), 15);
    QCOMPARE(main.Received.size(), 1);
    QCOMPARE(main.Received[0].WParam, wParam);
    QCOMPARE(main.Received[0].LParam, 1);

    // The second click falls inside the folded 24 × 15 grip.
    QTest::mouseClick(bar.Button(), Qt::LeftButton, {}, QPoint(12, 7));
    QCOMPARE(bar.Hidden(), false);
    QCOMPARE(bar.height(), height);
    QCOMPARE(main.Received.size(), 2);
    QCOMPARE(main.Received[1].WParam, wParam);
    QCOMPARE(main.Received[1].LParam, 0);
}

KEP_TEST_MAIN(TestKeldNetscapeToolbar)
#include "tst_keldnetscapetoolbar.moc"
