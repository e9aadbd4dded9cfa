/*
 * Tests that a form replaces its designed texts with those from a per-language XML translation
 * file when it is first shown. The fixture form holds one control of each kind that translation
 * handles. Each test gets a fresh program folder, writes FrmFixture's translation file with
 * TKeldXMLControlWriterT, then builds and shows the form and reads the shown texts back. The
 * globals TranslationOn and CurrentLanguage decide whether a file is read and in which language.
 * init turns translation on for EN; cleanup calls InitializeTranslation, switches translation off
 * and sets RO back. readerFiles is global too, so init resets it.
 */
#include "KeldCustomCheckBox.h"
#include "KeldExceptions.h"
#include "KeldFormTranslation.h"
#include "KeldForms.h"
#include "KeldGlassButton.h"
#include "KeldPersistenceTrad.h"
#include "KeldRadioGroup.h"
#include "KeldTabCtrl32.h"
#include "KeldTabSheet.h"
#include "KeldTestMain.h"
#include "KeldTestProgramFolder.h"
#include "KeldTitleBar.h"
#include "KeldTitleForm.h"
#include "KeldTranslationFile.h"
#include "KeldTranslationSwitches.h"
#include "KeldXMLControlReaderT.h"
#include "KeldXMLControlWriterT.h"
#include "testfiles.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {
// A form with one control of each kind translation knows.
class FixtureForm : public TKeldForm {
public:
    FixtureForm() {
        setObjectName("FrmFixture");
        setWindowTitle("Formular");
        resize(400, 300);
        auto* label = new QLabel("Nume", this);
        label->setObjectName("LName");
        auto* year = new QLabel("2024", this);
        year->setObjectName("LYear");
        auto* save = new TKeldGlassButton(this);
        save->setObjectName("BSave");
        save->setCaption("Salveaza");
        save->setToolTip("Salveaza datele");
        auto* check = new TKeldCustomCheckBox(this);
        check->setObjectName("cbActiv");
        check->setText("Activ");
        // designed and filled are kept as members so tests can read these radio groups' items and
        // index directly.
        designed = new TKeldRadioGroup(this);
        designed->setObjectName("rgTip");
        designed->setItems({"Unu", "Doi"});
        designed->setItemIndex(1);
        filled = new TKeldRadioGroup(this);
        filled->setObjectName("rgServer");
        auto* list = new QComboBox(this);
        list->setObjectName("cbCuloare");
        list->addItems({"Rosu", "Verde"});
        auto* records = new QComboBox(this);
        records->setObjectName("cbClient");
        records->addItems({"Client [SHOWRECORD]", "Furnizor"});
        auto* editable = new QComboBox(this);
        editable->setObjectName("cbOras");
        editable->setEditable(true);
        editable->setEditText("Oras");
        auto* bar = new TKeldTitleBar(this);
        bar->setObjectName("Bara");
        bar->setCaption("Titlu bara");
        auto* tabs = new TKeldTabCtrl32(this);
        tabs->setObjectName("tabPagini");
        auto* sheet = new TKeldTabSheet(tabs);
        sheet->setObjectName("tsPrincipal");
        sheet->setCaption("Principal");
        tabs->addTab(sheet, "Principal");
        auto* action = new QAction("Deschide", this);
        action->setObjectName("aDeschide");
        auto* table = new QTableWidget(1, 2, this);
        table->setObjectName("grdDate");
        table->setHorizontalHeaderItem(0, new QTableWidgetItem("Cod"));
        auto* named = new QTableWidgetItem("Denumire");
        // The second header carries the field name DENUMIRE in Qt::UserRole, so its title can be
        // matched by field rather than by its text.
        named->setData(Qt::UserRole, "DENUMIRE");
        table->setHorizontalHeaderItem(1, named);
        // Loaded and DoCreate are called once every designed control exists; filled receives its
        // items only after them.
        Loaded();
        DoCreate();
        // What the create handler fills at run time: three servers, the second chosen.
        filled->setItems({"srv1", "srv2", "srv3"});
        filled->setItemIndex(1);
    }
    TKeldRadioGroup* designed;
    TKeldRadioGroup* filled;
};

// The translation reader that counts the files it was given.
int readerFiles = 0;
// Counts every file name a translation reader is given. designedLanguageOpensNoFile installs it
// through TKeldPersistenceTrad::SetReaderClass.
class CountingReader : public TKeldXMLControlReaderT {
public:
    void SetFileName(const QString& fileName) override {
        ++readerFiles;
        TKeldXMLControlReaderT::SetFileName(fileName);
    }
};

// The two BSave rows, kinds 1 and 2, are expected back as the button's caption and its hint. Some
// rows are expected to leave their control alone: LYear's whole number, rgServer's run-time items
// and cbClient's list containing [SHOWRECORD]. cbCuloare's list is split on bare line feeds, the
// others on carriage return plus line feed, and both give separate items.
const QList<std::tuple<QString, int, QString>> englishRows = {
    {"FrmFixture", 1, "Form"},
    {"LName", 1, "Name"},
    {"LYear", 1, "Year"},
    {"BSave", 1, "Save"},
    {"BSave", 2, "Save the data"},
    {"cbActiv", 1, "Active"},
    {"rgTip", 3, "One\r\nTwo"},
    {"rgServer", 3, "first\r\nsecond"},
    {"cbCuloare.PickList", 3, "Red\nGreen"},
    {"cbClient.PickList", 3, "Customer [SHOWRECORD]\r\nSupplier"},
    {"cbOras", 3, "Town"},
    {"tsPrincipal", 1, "Main"},
    {"aDeschide", 1, "Open"},
    {"grdDate.Title.Cod", 1, "Code"},
    {"grdDate.Title.DENUMIRE", 1, "Name"},
};

// Creates the language folder before the writer is pointed at the file inside it, then writes each
// row and flushes.
void writeTranslationFile(const QString& language,
                          const QList<std::tuple<QString, int, QString>>& rows) {
    QDir().mkpath(KeldTranslationFile::LanguageFolder(language));
    TKeldXMLControlWriterT writer;
    writer.SetFileName(KeldTranslationFile::PathFor("FrmFixture", language));
    for (const auto& [key, kind, text] : rows)
        writer.WriteProperty(key, kind, text);
    writer.Flush();
}

// An unknown property gives an empty string, since an invalid QVariant converts to one.
QString textOf(QObject* object, const char* property) {
    return object->property(property).toString();
}
} // namespace

class TestFormTranslation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textsOnFirstShow_data();
    void textsOnFirstShow();
    void runTimeListKeepsItsItems();
    void designedLanguageOpensNoFile_data();
    void designedLanguageOpensNoFile();
    void damagedFileKeepsDesignedTexts();
    void retranslateReadsTheFileAgain();
    void titledFormsOwnBarShowsTheFormCaption();
    void pressTargets();

private:
    // A new folder per test: init creates it, and cleanup resets it last, after the translation
    // globals are restored.
    std::unique_ptr<TTestProgramFolder> folder;
};

void TestFormTranslation::init() {
    folder = std::make_unique<TTestProgramFolder>();
    QVERIFY(folder->isValid());
    TranslationOn = true;
    CurrentLanguage = "EN";
    readerFiles = 0;
}

void TestFormTranslation::cleanup() {
    // Cleared while the folder still exists, before translation is switched off and the designed
    // language RO is set back.
    InitializeTranslation();
    TranslationOn = false;
    CurrentLanguage = "RO";
    folder.reset();
}

// Each row names an object (the form itself by its own name), the property to read, and the text
// expected after the first show.
void TestFormTranslation::textsOnFirstShow_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("shown");
    QTest::newRow("form caption") << "FrmFixture"
                                  << "windowTitle"
                                  << "Form";
    QTest::newRow("label") << "LName"
                           << "text"
                           << "Name";
    QTest::newRow("whole number stays") << "LYear"
                                        << "text"
                                        << "2024";
    QTest::newRow("button caption") << "BSave"
                                    << "Caption"
                                    << "Save";
    QTest::newRow("button hint") << "BSave"
                                 << "toolTip"
                                 << "Save the data";
    QTest::newRow("check box") << "cbActiv"
                               << "text"
                               << "Active";
    // rgTip's items come from its Items property and combo items from the combo's rows; both are
    // joined with '|'.
    QTest::newRow("radio group items") << "rgTip"
                                       << "Items"
                                       << "One|Two";
    QTest::newRow("combo items") << "cbCuloare"
                                 << "items"
                                 << "Red|Green";
    QTest::newRow("record list stays") << "cbClient"
                                       << "items"
                                       << "Client [SHOWRECORD]|Furnizor";
    QTest::newRow("combo text") << "cbOras"
                                << "currentText"
                                << "Town";
    // A bar that is not a titled form's own shows the translated form caption too.
    QTest::newRow("other title bar") << "Bara"
                                     << "Caption"
                                     << "Form";
    QTest::newRow("tab sheet") << "tsPrincipal"
                               << "Caption"
                               << "Main";
    QTest::newRow("action") << "aDeschide"
                            << "text"
                            << "Open";
    // title0 and title1 name the headers of columns 0 and 1. Cod is matched by its text, the
    // second header by its DENUMIRE field.
    QTest::newRow("grid title by its text") << "grdDate"
                                            << "title0"
                                            << "Code";
    QTest::newRow("grid title by its field") << "grdDate"
                                             << "title1"
                                             << "Name";
}

void TestFormTranslation::textsOnFirstShow() {
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QString, shown);
    writeTranslationFile("EN", englishRows);
    FixtureForm form;
    // The form is matched by its own name, since findChild searches only its children.
    QObject* target = object == form.objectName() ? &form : form.findChild<QObject*>(object);
    QVERIFY(target);
    // read captures target by reference, so assigning target later makes the same lambda read the
    // second form. "items" reads combo rows, "titleN" reads the header of column N (the text after
    // "title"), "Items" reads the radio group's list, and anything else reads a plain property.
    const auto read = [&] {
        if (property == "items") {
            auto* combo = static_cast<QComboBox*>(target);
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items.append(combo->itemText(i));
            return items.join('|');
        }
        if (property.startsWith("title"))
            return static_cast<QTableWidget*>(target)
                ->horizontalHeaderItem(property.mid(5).toInt())
                ->text();
        if (property == "Items")
            return target->property("Items").toStringList().join('|');
        return textOf(target, qPrintable(property));
    };
    // Read before show, because the texts are translated on show, not at construction.
    const QString designed = read();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(read(), shown);
    // The tab shows its sheet's translated caption.
    if (object == "tsPrincipal")
        QCOMPARE(form.findChild<QTabWidget*>("tabPagini")->tabText(0), shown);
    // Translation off: the designed text.
    TranslationOn = false;
    FixtureForm untouched;
    untouched.show();
    QObject* same =
        object == untouched.objectName() ? &untouched : untouched.findChild<QObject*>(object);
    target = same;
    // With TranslationOn false, a new form shows the text that was read before the first form's
    // show.
    QCOMPARE(read(), designed);
}

// The file has a row for rgServer, yet the items filled after DoCreate stay, with their index. The
// designed group rgTip takes the translated items and keeps its index 1.
void TestFormTranslation::runTimeListKeepsItsItems() {
    writeTranslationFile("EN", englishRows);
    FixtureForm form;
    form.show();
    QCOMPARE(form.filled->Items(), (QStringList{"srv1", "srv2", "srv3"}));
    QCOMPARE(form.filled->ItemIndex(), 1);
    QCOMPARE(form.designed->Items(), (QStringList{"One", "Two"}));
    QCOMPARE(form.designed->ItemIndex(), 1);
}

void TestFormTranslation::designedLanguageOpensNoFile_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("translationOn");
    QTest::addColumn<int>("files");
    QTest::newRow("RO with translation on") << "RO" << true << 0;
    QTest::newRow("EN with translation off") << "EN" << false << 0;
    QTest::newRow("EN with translation on") << "EN" << true << 1;
}

void TestFormTranslation::designedLanguageOpensNoFile() {
    QFETCH(QString, language);
    QFETCH(bool, translationOn);
    QFETCH(int, files);
    writeTranslationFile(language, englishRows);
    // Snapshot of the language folder, so the test can show that building and showing the form
    // writes nothing there.
    const QStringList before = testfiles::entries(KeldTranslationFile::LanguageFolder(language));
    // Every translation reader is now a CountingReader, so readerFiles counts the files opened.
    TKeldPersistenceTrad::SetReaderClass(ReaderClassOf<CountingReader>());
    TranslationOn = translationOn;
    CurrentLanguage = language;
    FixtureForm form;
    form.show();
    // Only EN with translation on reads a file. RO opens none even with translation on, and the
    // label keeps its designed text.
    QCOMPARE(readerFiles, files);
    QCOMPARE(form.findChild<QLabel*>("LName")->text(), files ? QString("Name") : QString("Nume"));
    QCOMPARE(testfiles::entries(KeldTranslationFile::LanguageFolder(language)), before);
    // Multilang holds only the one language folder this test created.
    QCOMPARE(testfiles::entries(folder->path() + "/Multilang"), QStringList{language});
}

void TestFormTranslation::damagedFileKeepsDesignedTexts() {
    QDir().mkpath(KeldTranslationFile::LanguageFolder("EN"));
    // A file holding only this line cannot be read as a translation.
    QVERIFY(testfiles::writeBytes(KeldTranslationFile::PathFor("FrmFixture", "EN"), "KEPTBL\r\n"));
    FixtureForm form;
    // GetButtons throws an EKeldError for the damaged file, yet the label keeps its designed text
    // and the buttons are still collected.
    QVERIFY(testfiles::thrownMessage<EKeldError>([&] { form.GetButtons(); }));
    QCOMPARE(form.findChild<QLabel*>("LName")->text(), QString("Nume"));
    QCOMPARE(form.Buttons().Count(), 1); // the buttons are collected all the same
}

void TestFormTranslation::retranslateReadsTheFileAgain() {
    writeTranslationFile("EN", {{"LName", 1, "Name"}});
    FixtureForm form;
    form.show();
    QCOMPARE(form.findChild<QLabel*>("LName")->text(), QString("Name"));
    // The second file has no row keyed LName (its key is "Name"). Retranslate reads the file
    // again, applies the new cbActiv text, and leaves LName with the text it already shows.
    writeTranslationFile("EN", {{"Name", 1, "unused"}, {"cbActiv", 1, "Enabled"}});
    form.Retranslate();
    QCOMPARE(form.findChild<QCheckBox*>("cbActiv")->text(), QString("Enabled"));
    QCOMPARE(form.findChild<QLabel*>("LName")->text(), QString("Name"));
}

void TestFormTranslation::titledFormsOwnBarShowsTheFormCaption() {
    // A titled form owns a title bar whose caption follows the form's caption from construction
    // on.
    struct TitledForm : TKeldTitleForm {
        TitledForm() {
            setObjectName("FrmTitled");
            setWindowTitle("Titlu");
            resize(300, 200);
            Loaded();
        }
    } form;
    QCOMPARE(form.TitleBar()->Caption(), QString("Titlu"));
    // The file is written after construction but before show, so the translated caption shows that
    // the file is read at show time.
    QDir().mkpath(KeldTranslationFile::LanguageFolder("EN"));
    TKeldXMLControlWriterT writer;
    writer.SetFileName(KeldTranslationFile::PathFor("FrmTitled", "EN"));
    writer.WriteProperty("FrmTitled", 1, "Title");
    writer.Flush();
    form.show();
    QCOMPARE(form.windowTitle(), QString("Title"));
    QVERIFY(form.TitleBar());
    QCOMPARE(form.TitleBar()->Caption(), QString("Title"));
}

void TestFormTranslation::pressTargets() {
    FixtureForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Maps a point in the widget's own coordinates to a global one, which is what
    // TranslationTargetAt is given.
    const auto at = [&](QWidget* widget, QPoint point) {
        return TranslationTargetAt(widget, form, widget->mapToGlobal(point));
    };
    auto* group = form.designed;
    QWidget* groupButton = group->findChildren<QWidget*>().value(0);
    QVERIFY(groupButton);
    // A press on a button inside the radio group targets the group. A press on a tab targets its
    // sheet, and a press in an editable combo's line edit targets the combo.
    QCOMPARE(at(groupButton, QPoint(2, 2)), static_cast<QObject*>(group));
    auto* tabs = form.findChild<QTabWidget*>("tabPagini");
    QTabBar* bar = tabs->tabBar();
    QCOMPARE(at(bar, bar->tabRect(0).center()), form.findChild<QObject*>("tsPrincipal"));
    auto* editable = form.findChild<QComboBox*>("cbOras");
    QCOMPARE(at(editable->lineEdit(), QPoint(1, 1)), static_cast<QObject*>(editable));
    // The form's bare surface has no target, and neither does a widget outside the form.
    QCOMPARE(at(&form, QPoint(1, 1)), static_cast<QObject*>(nullptr));
    QWidget other;
    QCOMPARE(TranslationTargetAt(&other, form, QPoint()), static_cast<QObject*>(nullptr));
}

KEP_TEST_MAIN(TestFormTranslation)
#include "tst_formtranslation.moc"
