/*
 * Tests for the translation editors. Each test builds a fixture form, offers its texts through
 * TKeldObjectTranslation, and confirms translations either directly or through the object and
 * form-text dialogs. It then checks the widget, the per-language files read back by fileRows and
 * the lexicon. init gives each test a fresh program folder with translation on and English
 * current, and cleanup restores those globals. Dialog tests arm whenModal before the blocking call
 * that opens the dialog.
 */
#include "FrmLexiconGeneration.h"
#include "FrmObjectTranslation.h"
#include "FrmTraducereTexte.h"
#include "KeldExceptions.h"
#include "KeldFormMessages.h"
#include "KeldForms.h"
#include "KeldGlassButton.h"
#include "KeldLexicon.h"
#include "KeldObjectTranslation.h"
#include "KeldRadioGroup.h"
#include "KeldTestMain.h"
#include "KeldTestProgramFolder.h"
#include "KeldTitleBar.h"
#include "KeldTitleForm.h"
#include "KeldTranslationEditors.h"
#include "KeldTranslationFile.h"
#include "KeldTranslationListing.h"
#include "KeldTranslationSwitches.h"
#include "KeldXMLControlWriterT.h"
#include "testfiles.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
using Rows = QList<TKeldTranslationRow>;

class FixtureForm : public TKeldForm {
public:
    // Object names become the keys of translation rows. LName and LOther share the caption "Nume"
    // so lexicon proposals reach both, LEmpty has no text, and Loaded() runs only after every
    // child is created and named.
    FixtureForm() {
        setObjectName("FrmFixture");
        setWindowTitle("Formular");
        resize(300, 200);
        name = new QLabel("Nume", this);
        name->setObjectName("LName");
        name->setGeometry(10, 10, 100, 20);
        other = new QLabel("Nume", this);
        other->setObjectName("LOther");
        other->setGeometry(10, 40, 100, 20);
        auto* empty = new QLabel(this);
        empty->setObjectName("LEmpty");
        auto* save = new TKeldGlassButton(this);
        save->setObjectName("BSave");
        save->setCaption("Salveaza");
        save->setToolTip("Salveaza datele");
        save->setGeometry(10, 70, 100, 30);
        group = new TKeldRadioGroup(this);
        group->setObjectName("rgTip");
        group->setItems({"Unu", "Doi"});
        group->setGeometry(150, 10, 100, 80);
        bar = new TKeldTitleBar(this);
        bar->setObjectName("Bara");
        bar->setGeometry(0, 170, 300, 24);
        Loaded();
    }
    QLabel* name;
    QLabel* other;
    TKeldRadioGroup* group;
    TKeldTitleBar* bar;
};

// Returns an empty list when the fixture's file for `language` is absent, so tests can compare
// "nothing written" with Rows().
Rows fileRows(const QString& language) {
    const QString path = KeldTranslationFile::PathFor("FrmFixture", language);
    return QFileInfo::exists(path) ? KeldTranslationListing::ReadTranslationFile(path) : Rows();
}

// Answers the next modal dialog with `answer`, once it is up.
template <typename Answer> void whenModal(Answer answer) {
    // The timer has no parent. It polls every 10 ms and is stopped and scheduled for deletion
    // before `answer` runs, so an answer that closes or blocks is never repeated.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    // Started before the test's blocking call, because that call does not return until the dialog
    // is answered.
    timer->start();
}
} // namespace

class TestTranslationEditors : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textsOffered_data();
    void textsOffered();
    void confirmStoresShowsAndLearns();
    void designedTextComesBackFromItsFile();
    void designedTextWithoutItsFileIsTheOneShownBefore();
    void lexiconProposes();
    void listOfAnotherLengthIsRefused();
    void designedLanguageWritesItsOwnFile();
    void rightPressOpensTheObjectDialog();
    void titleBarOpensTheFormTexts();
    void formTextsSaveOnlyChangedRows();
    void formTextsSaveTheLexiconsProposals();
    void formTextsOfferEachStoredTextOnce();
    void lexiconGeneration();

private:
    // Recreated in init and reset in cleanup, so no test sees another's translation files.
    std::unique_ptr<TTestProgramFolder> folder;
};

void TestTranslationEditors::init() {
    folder = std::make_unique<TTestProgramFolder>();
    QVERIFY(folder->isValid());
    TranslationOn = true;
    CurrentLanguage = "EN";
}

void TestTranslationEditors::cleanup() {
    TranslateOnClick = false;
    TranslateOnClickEditor = nullptr;
    TranslationOn = false;
    // "RO" is restored as the designed language, the one whose file keeps the form's own texts.
    CurrentLanguage = "RO";
    folder.reset();
}

void TestTranslationEditors::textsOffered_data() {
    QTest::addColumn<QString>("component");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("sources");
    QTest::newRow("label") << "LName" << QStringList{"LName.Caption"} << QStringList{"Nume"};
    QTest::newRow("empty label") << "LEmpty" << QStringList{} << QStringList{};
    QTest::newRow("button") << "BSave" << QStringList{"BSave.Caption", "BSave.Hint"}
                            << QStringList{"Salveaza", "Salveaza datele"};
    // A radio group's items are offered as one text joined with "\r\n".
    QTest::newRow("radio group") << "rgTip" << QStringList{"rgTip.Text"}
                                 << QStringList{"Unu\r\nDoi"};
    // The title bar's caption is offered under the form's key, not the bar's.
    QTest::newRow("title bar") << "Bara" << QStringList{"FrmFixture.Caption"}
                               << QStringList{"Formular"};
}

void TestTranslationEditors::textsOffered() {
    QFETCH(QString, component);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, sources);
    FixtureForm form;
    // Gives the bar the caption expected as the source of the "title bar" row.
    form.bar->setCaption("Formular");
    TKeldObjectTranslation translation(form);
    QStringList gotLabels;
    QStringList gotSources;
    for (const TKeldTextToTranslate& text :
         translation.TextsOf(form.findChild<QObject*>(component))) {
        gotLabels.append(text.Label);
        gotSources.append(text.Source);
    }
    QCOMPARE(gotLabels, labels);
    QCOMPARE(gotSources, sources);
}

void TestTranslationEditors::confirmStoresShowsAndLearns() {
    FixtureForm form;
    TKeldLexicon lexicon("EN", false, false);
    TKeldObjectTranslation translation(form, &lexicon);
    const auto texts = translation.TextsOf(form.name);
    QCOMPARE(texts.size(), 1);
    // One Confirm shows the text, writes the EN row, keeps the designed text in the RO file and
    // teaches the lexicon. In these rows the middle field is 1 for a caption, 2 for BSave's hint
    // and 3 for rgTip's items.
    translation.Confirm(texts[0], "Name");
    QCOMPARE(form.name->text(), QString("Name"));
    QCOMPARE(fileRows("EN"), (Rows{{"LName", 1, "Name"}}));
    QCOMPARE(fileRows("RO"), (Rows{{"LName", 1, "Nume"}}));
    // A freshly built lexicon finds the pair, so it was stored, not only held in memory.
    QCOMPARE(TKeldLexicon("EN", false, false).Find("Nume", "Nume"), QString("Name"));
}

void TestTranslationEditors::designedTextComesBackFromItsFile() {
    {
        // Confined to a block so this form is gone before the second one is built, and the second
        // sees only what is on disk.
        FixtureForm form;
        TKeldObjectTranslation translation(form);
        translation.Confirm(translation.TextsOf(form.name)[0], "Name");
    }
    FixtureForm form;
    form.show();
    QCOMPARE(form.name->text(), QString("Name")); // translated at its first show
    TKeldObjectTranslation translation(form);
    const TKeldTextToTranslate text = translation.TextsOf(form.name)[0];
    QCOMPARE(text.Source, QString("Nume"));
    QCOMPARE(text.Translation, QString("Name"));
}

void TestTranslationEditors::designedTextWithoutItsFileIsTheOneShownBefore() {
    // A translation file made without the translation editor has no designed texts beside it.
    const auto writeEnglish = [](const QString& text) {
        // Writes only the EN file, leaving no RO file beside it.
        QDir().mkpath(KeldTranslationFile::LanguageFolder("EN"));
        TKeldXMLControlWriterT writer;
        writer.SetFileName(KeldTranslationFile::PathFor("FrmFixture", "EN"));
        writer.WriteProperty("LName", 1, text);
        writer.Flush();
    };
    writeEnglish("Name");
    FixtureForm form;
    form.show();
    QCOMPARE(form.name->text(), QString("Name"));
    writeEnglish("Given name");
    // The label is read again from the rewritten EN file.
    form.Retranslate();
    QCOMPARE(form.name->text(), QString("Given name"));

    TKeldLexicon lexicon("EN", false, false);
    TKeldObjectTranslation translation(form, &lexicon);
    const TKeldTextToTranslate text = translation.TextsOf(form.name)[0];
    // The source stays the designed "Nume" although the label shows "Given name".
    QCOMPARE(text.Source, QString("Nume"));
    QCOMPARE(text.Translation, QString("Given name"));
    translation.Confirm(text, "First name");
    QCOMPARE(fileRows("RO"), (Rows{{"LName", 1, "Nume"}}));
    QCOMPARE(fileRows("EN"), (Rows{{"LName", 1, "First name"}}));
    // Lexicon keys are upper-cased: "Nume" is stored as "NUME".
    QCOMPARE(lexicon.Rows(), (QList<std::pair<QString, QString>>{{"NUME", "First name"}}));
}

void TestTranslationEditors::lexiconProposes() {
    // The EN folder is made before the lexicon writes to it.
    QDir().mkpath(KeldTranslationFile::LanguageFolder("EN"));
    TKeldLexicon lexicon("EN", true, false);
    lexicon.Write("Nume", "Name");
    FixtureForm form;
    TKeldObjectTranslation translation(form, &lexicon);
    QCOMPARE(translation.TextsOf(form.other)[0].Translation, QString("Name"));
    // The items text "Unu\r\nDoi" has no entry, so nothing is proposed for it.
    QCOMPARE(translation.TextsOf(form.group)[0].Translation, QString());
}

void TestTranslationEditors::listOfAnotherLengthIsRefused() {
    FixtureForm form;
    // A selected index is set so the test can check it survives the items being replaced.
    form.group->setItemIndex(1);
    TKeldObjectTranslation translation(form);
    const TKeldTextToTranslate text = translation.TextsOf(form.group)[0];
    const auto message = testfiles::thrownMessage<EKeldError>(
        [&] { translation.Confirm(text, "One\r\nTwo\r\nThree"); });
    QCOMPARE(message,
             QString("rgTip.Text are 2 linii; traducerea trebuie sa aiba tot atatea, nu 3."));
    QCOMPARE(form.group->Items(), (QStringList{"Unu", "Doi"}));
    QCOMPARE(fileRows("EN"), Rows());
    // Bare "\n" separators count as two lines, so this is accepted.
    translation.Confirm(text, "One\nTwo");
    QCOMPARE(form.group->Items(), (QStringList{"One", "Two"}));
    QCOMPARE(form.group->ItemIndex(), 1);
}

void TestTranslationEditors::designedLanguageWritesItsOwnFile() {
    // Translating in the designed language writes the RO file only, and Multilang gets no other
    // folder.
    CurrentLanguage = "RO";
    FixtureForm form;
    TKeldObjectTranslation translation(form);
    translation.Confirm(translation.TextsOf(form.name)[0], "Numele");
    QCOMPARE(fileRows("RO"), (Rows{{"LName", 1, "Numele"}}));
    QCOMPARE(testfiles::entries(folder->path() + "/Multilang"), (QStringList{"RO"}));
}

void TestTranslationEditors::rightPressOpensTheObjectDialog() {
    // Installs the editors and turns on click translation; cleanup turns both off again.
    InstallTranslationEditors();
    TranslateOnClick = true;
    FixtureForm form;
    form.show();
    // Waits for exposure so that mapToGlobal gives the label's real screen position.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QString shownKey;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TFrmObjectTranslation*>(modal);
        if (!dialog)
            return modal->close();
        shownKey = dialog->findChild<QLabel*>("LKey")->text();
        dialog->findChild<QPlainTextEdit*>("MTranslation")->setPlainText("Name");
        dialog->accept();
        return true;
    });
    // The press at (5, 5) falls inside LName and is sent to the form, which must find the label
    // under that point.
    TKeldRightClickEvent press(form.name->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&form, &press);
    QCOMPARE(shownKey, QString("LName.Caption"));
    QCOMPARE(form.name->text(), QString("Name"));
    QCOMPARE(fileRows("EN"), (Rows{{"LName", 1, "Name"}}));
}

void TestTranslationEditors::titleBarOpensTheFormTexts() {
    FixtureForm form;
    form.show();
    int rows = 0;
    whenModal([&](QWidget* modal) {
        auto* window = qobject_cast<TFrmTraducereTexte*>(modal);
        if (!window)
            return modal->close();
        QTableWidget* table = window->Table();
        rows = table->rowCount();
        for (int row = 0; row < rows; ++row) {
            // Column 0 holds the key and column 2 the translation.
            if (table->item(row, 0)->text() == "BSave.Hint")
                table->item(row, 2)->setText("Save the data");
        }
        window->Save();
        window->accept();
        return true;
    });
    // Blocks until whenModal's answer saves and accepts the window.
    OpenTranslationEditor(form.bar, form);
    // Caption of the form, two labels, the button's caption and hint, the group's items.
    QCOMPARE(rows, 6);
    QCOMPARE(form.findChild<QWidget*>("BSave")->toolTip(), QString("Save the data"));
    // Only the edited hint row reaches the file; unchanged rows are not written.
    QCOMPARE(fileRows("EN"), (Rows{{"BSave", 2, "Save the data"}}));
}

void TestTranslationEditors::formTextsSaveOnlyChangedRows() {
    FixtureForm form;
    TKeldObjectTranslation translation(form);
    TFrmTraducereTexte window(translation);
    // Saving with no edits writes no file.
    window.Save();
    QCOMPARE(fileRows("EN"), Rows());
    QTableWidget* table = window.Table();
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == "rgTip.Text")
            table->item(row, 2)->setText("One\nTwo");
    }
    window.Save();
    // A "\n" edit is stored with "\r\n", and the RO file gets the designed items.
    QCOMPARE(fileRows("EN"), (Rows{{"rgTip", 3, "One\r\nTwo"}}));
    QCOMPARE(fileRows("RO"), (Rows{{"rgTip", 3, "Unu\r\nDoi"}}));
}

void TestTranslationEditors::formTextsSaveTheLexiconsProposals() {
    QDir().mkpath(KeldTranslationFile::LanguageFolder("EN"));
    TKeldLexicon lexicon("EN", true, false);
    lexicon.Write("Nume", "Name");
    FixtureForm form;
    TKeldObjectTranslation translation(form, &lexicon);
    TFrmTraducereTexte window(translation);
    // Both labels show the proposal; saving keeps what the window shows.
    window.Save();
    // Both proposals are saved because the window shows them as translations, even though no one
    // typed them.
    QCOMPARE(fileRows("EN"), (Rows{{"LName", 1, "Name"}, {"LOther", 1, "Name"}}));
    QCOMPARE(form.name->text(), QString("Name"));
    QCOMPARE(form.other->text(), QString("Name"));
    // The stored translations come back, and an edit replaces one of them.
    TFrmTraducereTexte again(translation);
    QTableWidget* table = again.Table();
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == "LOther.Caption")
            table->item(row, 2)->setText("Other name");
    }
    again.Save();
    QCOMPARE(fileRows("EN"), (Rows{{"LName", 1, "Name"}, {"LOther", 1, "Other name"}}));
}

void TestTranslationEditors::formTextsOfferEachStoredTextOnce() {
    const auto offered = [](TKeldForm& form) {
        QStringList rows;
        // Lists every text of the whole form as "Label=Source".
        for (const TKeldTextToTranslate& text : TKeldObjectTranslation(form).TextsOfForm())
            rows.append(text.Label + "=" + text.Source);
        return rows;
    };
    // A titled form's own bar shows the form's caption, stored under the form's key.
    struct TitledForm : TKeldTitleForm {
        TitledForm() {
            setObjectName("FrmTitled");
            setWindowTitle("Titlu");
            Loaded();
        }
    } titled;
    // A titled form has its own bar, whose caption is the window title.
    QVERIFY(titled.TitleBar());
    QCOMPARE(offered(titled).filter("FrmTitled.Caption"), QStringList{"FrmTitled.Caption=Titlu"});
    // Another bar's caption goes under the form's key too; an empty form caption leaves it to
    // the bar.
    FixtureForm form;
    // With the form's title empty, the other bar's caption is what the form's key offers.
    form.setWindowTitle("");
    form.bar->setCaption("Titlu bara");
    QCOMPARE(offered(form).filter("FrmFixture.Caption"),
             QStringList{"FrmFixture.Caption=Titlu bara"});
}

void TestTranslationEditors::lexiconGeneration() {
    {
        FixtureForm form;
        TKeldObjectTranslation translation(form);
        translation.Confirm(translation.TextsOf(form.name)[0], "Name");
    }
    const QString lexiconFile = folder->path() + "/Multilang/EN/Lexicon_EN.FDS";
    QString asked;
    // When the question is answered no, Run returns -1 and no lexicon file is made.
    QCOMPARE(TFrmLexiconGeneration::Run("EN", nullptr,
                                        [&](const QString& question) {
                                            asked = question;
                                            return false;
                                        }),
             -1);
    QCOMPARE(asked, QString("Refaci lexiconul?"));
    QVERIFY(!QFileInfo::exists(lexiconFile));
    // When it is answered yes, Run returns 1 and builds the lexicon from the translation files
    // written above.
    QCOMPARE(TFrmLexiconGeneration::Run("EN", nullptr, [](const QString&) { return true; }), 1);
    QCOMPARE(TKeldLexicon("EN", false, false).Find("NUME", "NUME"), QString("Name"));

    TFrmLexiconGeneration window;
    QCOMPARE(window.windowTitle(), QString("Generare lexicon"));
    // Progress sets the bar's value and maximum and names the current file in LStep.
    window.Progress(1, 4, "FrmA.FDS");
    QCOMPARE(window.findChild<QProgressBar*>("pbFiles")->value(), 1);
    QCOMPARE(window.findChild<QProgressBar*>("pbFiles")->maximum(), 4);
    QCOMPARE(window.findChild<QLabel*>("LStep")->text(), QString("Parcurgere foldere: FrmA.FDS"));
}

KEP_TEST_MAIN(TestTranslationEditors)
#include "tst_translationeditors.moc"
