/*
 * Checks that TKeldDBGlassButton is enabled or disabled by the state of the dataset it reaches
 * through its data source. A one-record in-memory table feeds a TKeldDataSource, the button is
 * bound to that source, and calls on the table move it between browsing, editing, inserting and
 * closed. In the rows shown, the button is enabled while the table edits or inserts, and
 * InvertDSState turns the result over. A second test covers a source with no dataset, a dataset
 * given and taken away later, and a dataset destroyed while the source still points to it.
 */
#include "KeldDBGlassButton.h"
#include "KeldDataSource.h"
#include "KeldField.h"
#include "KeldMemTable.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Returns an open table holding one posted record with ID 1, so it starts in browse state. The
// unique_ptr lets withoutDataSetDisabled destroy the table while the source still refers to it.
std::unique_ptr<TKeldMemTable> oneRecordTable() {
    auto table = std::make_unique<TKeldMemTable>();
    table->FieldDefs().Add(u"ID"_s, ftInteger);
    table->CreateDataSet();
    table->Append();
    table->FieldByName(u"ID"_s)->SetAsInteger(1);
    table->Post();
    return table;
}

// These are the table actions followsTheDataSetState applies in order. Nothing is a no-op, so a
// row with a single action fills its second step with it.
enum Step { Nothing, Close, Edit, Insert, Post, Cancel };
} // namespace
Q_DECLARE_METATYPE(Step)

class TestKeldDBGlassButton : public QObject {
    Q_OBJECT

private slots:
    void followsTheDataSetState_data();
    void followsTheDataSetState();
    void withoutDataSetDisabled();
};

// In row "posted", Edit then Post brings the table back to browsing, so the button is disabled
// again. Row "cancelled" does the same with an insert.
void TestKeldDBGlassButton::followsTheDataSetState_data() {
    QTest::addColumn<Step>("first");
    QTest::addColumn<Step>("second");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("browsing") << Nothing << Nothing << false << false;
    QTest::newRow("editing") << Edit << Nothing << false << true;
    QTest::newRow("inserting") << Insert << Nothing << false << true;
    QTest::newRow("posted") << Edit << Post << false << false;
    QTest::newRow("cancelled") << Insert << Cancel << false << false;
    QTest::newRow("closed") << Close << Nothing << false << false;
    QTest::newRow("inverted, browsing") << Nothing << Nothing << true << true;
    QTest::newRow("inverted, editing") << Edit << Nothing << true << false;
    QTest::newRow("inverted, inserting") << Insert << Nothing << true << false;
    QTest::newRow("inverted, posted") << Edit << Post << true << true;
}

void TestKeldDBGlassButton::followsTheDataSetState() {
    QFETCH(Step, first);
    QFETCH(Step, second);
    QFETCH(bool, invert);
    QFETCH(bool, enabled);

    auto table = oneRecordTable();
    TKeldDataSource source;
    source.SetDataSet(table.get());
    TKeldDBGlassButton button;
    button.setInvertDSState(invert);
    button.setDataSource(&source);
    // The steps run in row order, first then second, after the button is already bound to the
    // source, so the button has to follow each change.
    for (Step step : {first, second}) {
        switch (step) {
        case Nothing:
            break;
        case Close:
            table->Close();
            break;
        case Edit:
            table->Edit();
            break;
        case Insert:
            table->Insert();
            break;
        case Post:
            table->Post();
            break;
        case Cancel:
            table->Cancel();
            break;
        }
    }
    QCOMPARE(button.isEnabled(), enabled);
    // Turning the inversion over turns the button over.
    button.setInvertDSState(!invert);
    QCOMPARE(button.isEnabled(), !enabled);
}

// A button built without a data source starts disabled.
void TestKeldDBGlassButton::withoutDataSetDisabled() {
    TKeldDBGlassButton button;
    QVERIFY(!button.isEnabled());

    auto table = oneRecordTable();
    // The table is put in edit state before the source sees it. The button can therefore become
    // enabled only at the moment the source is given the dataset.
    table->Edit();
    TKeldDataSource source;
    button.setDataSource(&source);
    QVERIFY(!button.isEnabled());
    // The data source given a dataset later: the button follows it.
    source.SetDataSet(table.get());
    QVERIFY(button.isEnabled());
    source.SetDataSet(nullptr);
    QVERIFY(!button.isEnabled());
    source.SetDataSet(table.get());
    QVERIFY(button.isEnabled());
    // The dataset destroyed under it.
    table.reset();
    QVERIFY(!button.isEnabled());
    // After the table is destroyed, the source no longer points to it.
    QCOMPARE(source.DataSet(), nullptr);
    button.setDataSource(nullptr);
    QVERIFY(!button.isEnabled());
}

QTEST_MAIN(TestKeldDBGlassButton)
#include "tst_kelddbglassbutton.moc"
