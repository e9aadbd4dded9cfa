/*
 * Checks that the parameter form, started in English on a copy of the demo program folder, shows
 * English captions and the framework's English message texts, and that these still fit their
 * controls. It also checks that the demo's English lexicon maps phrases, that the designed
 * language keeps the designed texts, and that a bad language code stops start-up. startForm makes
 * a temporary program folder, copies the demo files into it, applies the language, translates the
 * text tables and only then builds and shows the form, so the form is created from texts that are
 * already translated. cleanup turns translation off, sets the language back to "RO" and rebuilds
 * the text tables after every test, so no test sees texts that an earlier one translated.
 */
#include "EditParamFrm.h"
#include "KEPParamsStartup.h"
#include "KeldGlassButton.h"
#include "KeldLexicon.h"
#include "KeldMessageTexts.h"
#include "KeldMlText.h"
#include "KeldPersistenceTrad.h"
#include "KeldRadioGroup.h"
#include "KeldTabCtrl32.h"
#include "KeldTabSheet.h"
#include "KeldTestMain.h"
#include "KeldTestProgramFolder.h"
#include "KeldTextTableTranslation.h"
#include "KeldTextTables.h"
#include "KeldTranslationLanguage.h"
#include "KeldTranslationSwitches.h"
#include "testfiles.h"
#include "ui_EditParamFrm.h"

#include <QDir>
#include <QDirIterator>
#include <QFontMetrics>
#include <QTemporaryDir>

namespace {
// Copies the demo program folder as the build makes it (the parameter files from the sources,
// the generated translation files from the build) into `target`.
bool copyDemoFolder(const QString& target) {
    // Each parameter file is copied from the demo's source folder. QFile::copy fails when it
    // cannot read the source or when the target already exists, and either failure ends the copy
    // with false.
    for (const QString& name :
         {QStringLiteral("DBParams.ini"), QStringLiteral("KEPWebServer.ini")}) {
        if (!QFile::copy(QStringLiteral(KEP_DEMO_SOURCE_DIR "/") + name, target + '/' + name))
            return false;
    }
    const QString built = QStringLiteral(KEP_DEMO_BUILD_DIR);
    int copied = 0;
    // Walks every subfolder of Multilang in the build folder and yields only the generated .FDS
    // translation files.
    QDirIterator files(built + "/Multilang", {"*.FDS"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // Cutting the build folder's prefix keeps the path relative to it, so
        // ".../build/Multilang/EN/Lexicon_EN.FDS" is copied to target +
        // "/Multilang/EN/Lexicon_EN.FDS".
        const QString copy = target + file.mid(built.size());
        // QFile::copy does not create folders, so the language subfolder is made first.
        if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(file, copy))
            return false;
        ++copied;
    }
    // A build that generated no translation files counts as a failed copy. The English tests then
    // stop at QVERIFY(form) instead of checking untranslated texts.
    return copied > 0;
}
} // namespace

// Qt Test runs initTestCase once before the first test and cleanup after each test function.
class TestEditParamEnglish : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void englishTexts();
    void englishTextsFit();
    void englishLexiconOffersThePhrases();
    void designedLanguageKeepsRomanian();
    void badLanguageCodeStopsTheProgram();

private:
    // The form started in `language` on a copy of the demo folder.
    std::unique_ptr<TFrmEditParam> startForm(const QString& language);
    // Kept as a member so that the copied folder outlives startForm and lasts for the rest of the
    // test. cleanup drops it.
    std::unique_ptr<TTestProgramFolder> folder;
};

void TestEditParamEnglish::initTestCase() {
    InitializeUnits();
}

void TestEditParamEnglish::cleanup() {
    // These four steps put the translation globals back to the designed language, so the order in
    // which the tests run does not matter.
    TranslationOn = false;
    CurrentLanguage = "RO";
    FreeTextTables();
    CreateTextTables();
    folder.reset();
}

std::unique_ptr<TFrmEditParam> TestEditParamEnglish::startForm(const QString& language) {
    folder = std::make_unique<TTestProgramFolder>();
    // A null form means the folder could not be made or filled. Each caller checks it with
    // QVERIFY(form).
    if (!folder->isValid() || !copyDemoFolder(folder->path()))
        return nullptr;
    // The language is applied and the tables are translated before the form exists, so the form
    // takes the translated texts when it is built.
    ApplyLanguage(language);
    TranslateTextTables();
    auto form = std::make_unique<TFrmEditParam>();
    form->show();
    return form;
}

void TestEditParamEnglish::englishTexts() {
    const auto form = startForm("EN");
    QVERIFY(form);
    Ui::FrmEditParam& ui = form->Components();
    // The Romanian save caption from the designed form comes back as its English phrase.
    QCOMPARE(ui.BLansareKEP->Caption(), QString("Save DBPARAMS.ini"));
    QCOMPARE(ui.tabServereDisponibile->tabText(0), QString("Oracle"));
    QCOMPARE(ui.tabServereDisponibile->tabText(1), QString("PostgreSQL"));
    QCOMPARE(ui.tPG->Caption(), QString("PostgreSQL"));
    // The lists come from DBParams.ini and keep their items and choice.
    QCOMPARE(ui.rgOra->Items(), (QStringList{"FIRMA", "TEST", "ARHIVA"}));
    QCOMPARE(ui.rgOra->ItemIndex(), 0);
    QCOMPARE(ui.rgPG->Items().size(), 2);
    QCOMPARE(ui.KEPParams->Caption(), QString("KEPParams"));
    // The framework's messages.
    QCOMPARE(MsgButtonYes, QString("&Yes"));
    QCOMPARE(MsgButtonCancel, QString("&Cancel"));
    // The second default title is the one used for errors.
    QCOMPARE(DefaultTitles[1], QString("Error !"));
    QCOMPARE(MLCtrl32->mlEroare->Text(), QString("Error"));
}

void TestEditParamEnglish::englishTextsFit() {
    const auto form = startForm("EN");
    QVERIFY(form);
    Ui::FrmEditParam& ui = form->Components();
    // The save button's caption takes no more room than the designed one, which fits.
    const QFontMetrics buttonFont(ui.BLansareKEP->font());
    // The English caption is measured in the button's own font against the designed Romanian
    // caption. Any English text no wider than that one fits without changes to the layout.
    QVERIFY(buttonFont.horizontalAdvance(ui.BLansareKEP->Caption()) <=
            buttonFont.horizontalAdvance("Salveaza DBPARAMS.ini"));
    // Each tab caption fits its tab with room on both sides.
    const QFontMetrics tabFont(ui.tabServereDisponibile->TitleFont());
    for (int i = 0; i < ui.tabServereDisponibile->count(); ++i) {
        const QString caption = ui.tabServereDisponibile->tabText(i);
        // A tab passes only when its caption plus 16 pixels fits in TabWidth. The caption goes
        // into the failure message, so a failure names the tab.
        QVERIFY2(tabFont.horizontalAdvance(caption) + 16 <= ui.tabServereDisponibile->TabWidth(),
                 qPrintable(caption));
    }
}

// The demo's English lexicon offers a phrase translated once wherever it appears again, however
// it is spelled around its words.
void TestEditParamEnglish::englishLexiconOffersThePhrases() {
    // The lexicon is read straight from the build folder; this test needs no program folder and no
    // form.
    const auto lexicon = TKeldLexicon::AtFile(
        QStringLiteral(KEP_DEMO_BUILD_DIR "/Multilang/EN/Lexicon_EN.FDS"), false);
    QCOMPARE(lexicon->Find("Salveaza DBPARAMS.ini", "?"), QString("Save DBPARAMS.ini"));
    // A lower-case spelling, with the dot replaced by a blank and a trailing "!", still finds the
    // same entry.
    QCOMPARE(lexicon->Find("salveaza dbparams ini!", "?"), QString("Save DBPARAMS.ini"));
    QCOMPARE(lexicon->Find("&Renunt", "?"), QString("&Cancel"));
    QCOMPARE(lexicon->Find("Nu mai afisa acest mesaj", "?"),
             QString("do not show this message again"));
    // A phrase the lexicon does not hold returns the second argument of Find unchanged.
    QCOMPARE(lexicon->Find("Un text netradus", "?"), QString("?"));
}

void TestEditParamEnglish::designedLanguageKeepsRomanian() {
    // Translation is switched on beforehand so the test can show that starting in "RO" leaves it
    // on while the texts stay as designed.
    TranslationOn = true;
    const auto form = startForm("RO");
    QVERIFY(form);
    QVERIFY(TranslationOn);
    Ui::FrmEditParam& ui = form->Components();
    QCOMPARE(ui.BLansareKEP->Caption(), QString("Salveaza DBPARAMS.ini"));
    // The designed tab caption "PostGres" stays, where English gives "PostgreSQL".
    QCOMPARE(ui.tabServereDisponibile->tabText(1), QString("PostGres"));
    QCOMPARE(MsgButtonYes, QString("&Da"));
}

void TestEditParamEnglish::badLanguageCodeStopsTheProgram() {
    // A language code holding a path separator. ScopedEnv sets KEP_LANGUAGE only for this test.
    const testfiles::ScopedEnv language("KEP_LANGUAGE", "../EN");
    int argc = 1;
    char name[] = "KEPParams";
    char* argv[] = {name, nullptr};
    // argv ends with a null pointer, as main's arguments do. Start-up returns exit code 2 here
    // instead of running the program.
    QCOMPARE(RunKEPParams(argc, argv), 2);
    // The refused code changes neither the current language nor the translation switch.
    QCOMPARE(CurrentLanguage, QString("RO"));
    QVERIFY(!TranslationOn);
}

KEP_TEST_MAIN(TestEditParamEnglish)
#include "tst_editparamenglish.moc"
