/*
 * Tests TDesignObj, the display profile. It covers the dark defaults, SetLight and SetDark, the
 * numbered presets of SetDesignValues, and reading and writing the INI files. Where a file lives,
 * its section, key suffix and bitmap key depend on the module kind, the file name and the global
 * ApplicationKind. The tables below give the expected values and key orders, and helpers print any
 * field through its TDesignField member pointer. Each test runs in a fresh temporary folder that
 * is also the current folder. initTestCase must initialise the colour table and shared profiles
 * first, and cleanupTestCase finalises them.
 */
#include "KeldColorNames.h"
#include "KeldDesignInit.h"
#include "KeldDesignKeys.h"
#include "KeldDesignNaming.h"
#include "KeldDesignObj.h"
#include "KeldFormsPalette.h"
#include "KeldTestMain.h"
#include "KeldTestProgramFolder.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QToolTip>
#include <optional>

namespace {
// Every field of a profile with its name, for messages that say which field differs.
struct NamedField {
    const char* name;
    TDesignField field;
};
using D = TDesignObj;
// fieldValue and fieldName look names up in this list. A name missing from it stops the run in
// fieldValue and is skipped by differences. NewEntry, Cfg_UserID and IniFile are not listed, so
// differences compares those three on its own.
const QList<NamedField> allFields = {
    {"BOriz", &D::BOriz},
    {"BVert", &D::BVert},
    {"TipDesign", &D::TipDesign},
    {"TipTitleBAR", &D::TipTitleBAR},
    {"sBMP", &D::sBMP},
    {"Cfg_sUser", &D::Cfg_sUser},
    {"fModul", &D::fModul},
    {"MarginColor", &D::MarginColor},
    {"ViewSelColor", &D::ViewSelColor},
    {"ClaimModuleFontColor", &D::ClaimModuleFontColor},
    {"LUsersFontColor", &D::LUsersFontColor},
    {"ABO_Invisible", &D::ABO_Invisible},
    {"MainMenuFontColor", &D::MainMenuFontColor},
    {"MainMenuFontName", &D::MainMenuFontName},
    {"MainMenuFontBold", &D::MainMenuFontBold},
    {"MainMenuFontSIZE", &D::MainMenuFontSIZE},
    {"TabFontColor", &D::TabFontColor},
    {"TabFontNAME", &D::TabFontNAME},
    {"TabFontBOLD", &D::TabFontBOLD},
    {"TabFontSIZE", &D::TabFontSIZE},
    {"TabInactivFontColor", &D::TabInactivFontColor},
    {"BaraColor", &D::BaraColor},
    {"ButoaneBaraColor", &D::ButoaneBaraColor},
    {"BaraMenuFontColor", &D::BaraMenuFontColor},
    {"BaraMenuFontName", &D::BaraMenuFontName},
    {"BaraMenuFontBold", &D::BaraMenuFontBold},
    {"BaraMenuFontSIZE", &D::BaraMenuFontSIZE},
    {"MainMenuSelFontColor", &D::MainMenuSelFontColor},
    {"SubMenuColor", &D::SubMenuColor},
    {"SubMenuFontColor", &D::SubMenuFontColor},
    {"SubMenuSelColor", &D::SubMenuSelColor},
    {"SubMenuSelFontColor", &D::SubMenuSelFontColor},
    {"TipBulinaF", &D::TipBulinaF},
    {"TipBulinaD", &D::TipBulinaD},
    {"InactiveAsort", &D::InactiveAsort},
    {"StartBkColor", &D::StartBkColor},
    {"EndBkColor", &D::EndBkColor},
    {"ViewColor", &D::ViewColor},
    {"ViewGColor", &D::ViewGColor},
    {"StartVTitleColor", &D::StartVTitleColor},
    {"EndVTitleColor", &D::EndVTitleColor},
    {"VTitleFontColor", &D::VTitleFontColor},
    {"VTitleFontName", &D::VTitleFontName},
    {"VTitleFontSIZE", &D::VTitleFontSIZE},
    {"VTitleFontBold", &D::VTitleFontBold},
    {"FirmaLunaFontName", &D::FirmaLunaFontName},
    {"ModulFontName", &D::ModulFontName},
    {"FirmaLunaFontSIZE", &D::FirmaLunaFontSIZE},
    {"ModulFontSIZE", &D::ModulFontSIZE},
    {"FirmaLunaFontColor", &D::FirmaLunaFontColor},
    {"FirmaLunaFontBold", &D::FirmaLunaFontBold},
    {"FirmaLunaSelFontColor", &D::FirmaLunaSelFontColor},
    {"FirmaLunaSelFontBold", &D::FirmaLunaSelFontBold},
    {"ModulFontColor", &D::ModulFontColor},
    {"ModulFontBold", &D::ModulFontBold},
    {"ModulSelFontColor", &D::ModulSelFontColor},
    {"ModulSelFontBold", &D::ModulSelFontBold},
    {"StartTabColor", &D::StartTabColor},
    {"EndTabColor", &D::EndTabColor},
    {"StartTabInactivColor", &D::StartTabInactivColor},
    {"EndTabInactivColor", &D::EndTabInactivColor},
    {"BFColor", &D::BFColor},
    {"BFFColor", &D::BFFColor},
    {"BDColor", &D::BDColor},
    {"BDFColor", &D::BDFColor},
    {"SubunitFColor", &D::SubunitFColor},
    {"UserFColor", &D::UserFColor},
    {"DesignPath", &D::DesignPath},
    {"Tip", &D::Tip},
};

// The dark and light profiles field by field. A light value that is absent: SetLight leaves the
// field as it is.
struct FixedValue {
    // Each value is a number so it can be compared with the decimal text that fieldValue prints.
    const char* field;
    qint64 dark;
    std::optional<qint64> light;
};
// freshProfileIsDark checks every dark value in this table, and lightProfile checks every light
// one.
const QList<FixedValue> fixedProfiles = {
    {"TipTitleBAR", 0, 1},
    {"BFColor", 7500402, 11974326},
    {"BFFColor", 15790320, 16777215},
    {"BDColor", 5000268, 10263709},
    {"BDFColor", 15790320, 16777215},
    {"MainMenuFontBold", 0, 0},
    {"MainMenuFontSIZE", 8, 8},
    {"MainMenuFontColor", 9737364, 0},
    {"MainMenuSelFontColor", 15707648, 13144576},
    {"SubMenuColor", 13619151, 4934475},
    {"SubMenuSelColor", 15724527, 1447446},
    {"SubMenuFontColor", 0, 12500670},
    {"SubMenuSelFontColor", 0, 12500670},
    {"FirmaLunaFontColor", 9737364, 0},
    {"FirmaLunaSelFontColor", 15707648, 13144576},
    {"ModulFontColor", 9737364, 0},
    {"ModulSelFontColor", 15707648, 13144576},
    {"FirmaLunaFontSIZE", 8, 8},
    {"ModulFontSIZE", 8, 8},
    {"FirmaLunaFontBold", 1, 1},
    {"ModulFontBold", 1, 1},
    {"BaraColor", 5723991, 13816530},
    {"ButoaneBaraColor", 7105644, 13224393},
    {"BaraMenuFontColor", 0, 7829367},
    {"BaraMenuFontBold", 1, 1},
    {"BaraMenuFontSIZE", 8, 8},
    {"TabFontBOLD", 1, 1},
    {"TabFontSIZE", 8, 8},
    {"TabFontColor", 15707648, 13144576},
    {"TabInactivFontColor", 6908265, 6710886},
    {"ClaimModuleFontColor", 8553090, 8553090},
    {"LUsersFontColor", 8553090, 8553090},
    {"InactiveAsort", 1, 1},
    {"TipBulinaF", 4, 4},
    {"TipBulinaD", 0, 0},
    {"StartTabColor", 4276545, 13421772},
    {"EndTabColor", 4276545, 13421772},
    // The tab faces darkened with 5: each channel c - c / 5, truncated.
    {"StartTabInactivColor", 3421236, 10724259},
    {"EndTabInactivColor", 3421236, 10724259},
    {"SubunitFColor", 0, 0},
    {"UserFColor", 0, 0},
    {"ViewSelColor", 10474072, {}},
    {"ViewColor", 11644033, {}},
    {"ViewGColor", 12632256, {}},
    {"StartVTitleColor", 4276545, 13421772},
    {"EndVTitleColor", 4276545, 13421772},
    {"VTitleFontColor", 16777215, 0},
    {"VTitleFontSIZE", 8, 8},
    {"VTitleFontBold", 1, 1},
    {"StartBkColor", 6184542, 12040119},
    {"EndBkColor", 6184542, 12040119},
};
// The font names both profiles set to "Tahoma".
const QList<const char*> fontNameFields = {"MainMenuFontName",  "TabFontNAME",
                                           "BaraMenuFontName",  "VTitleFontName",
                                           "FirmaLunaFontName", "ModulFontName"};

// A stored key with the suffix "DATE", and the field it holds.
struct StoredKey {
    // The full stored key, suffix included.
    const char* key;
    const char* field;
};
// The keys of a profile in reading order. The view title's size and bold flag are stored
// crosswise.
const QList<StoredKey> readingOrder = {
    {"NAME_MENUFONT_DATE", "MainMenuFontName"},
    {"BOLD_MENUFONT_DATE", "MainMenuFontBold"},
    {"SIZE_MENUFONT_DATE", "MainMenuFontSIZE"},
    {"COLOR_MENUFONT_DATE", "MainMenuFontColor"},
    {"COLOR_MENUSELFONT_DATE", "MainMenuSelFontColor"},
    {"COLOR_FLFontDATE", "FirmaLunaFontColor"},
    {"COLOR_FLSELFontDATE", "FirmaLunaSelFontColor"},
    {"COLOR_MODULFontDATE", "ModulFontColor"},
    {"COLOR_ModulSELFontDATE", "ModulSelFontColor"},
    {"BOLD_FLFONT_DATE", "FirmaLunaFontBold"},
    {"BOLD_MODULFONT_DATE", "ModulFontBold"},
    {"NAME_FLFONT_DATE", "FirmaLunaFontName"},
    {"SIZE_FLFONT_DATE", "FirmaLunaFontSIZE"},
    {"NAME_ModulFONT_DATE", "ModulFontName"},
    {"SIZE_ModulFONT_DATE", "ModulFontSIZE"},
    {"COLOR_SUBMENU_DATE", "SubMenuColor"},
    {"COLOR_SUBMENUSEL_DATE", "SubMenuSelColor"},
    {"COLOR_SUBMENUFONT_DATE", "SubMenuFontColor"},
    {"COLOR_SUBMENUSELFONT_DATE", "SubMenuSelFontColor"},
    {"COLOR_BARA_DATE", "BaraColor"},
    {"COLOR_BUTBARA_DATE", "ButoaneBaraColor"},
    {"COLOR_BARAFONT_DATE", "BaraMenuFontColor"},
    {"NAME_BARA_DATE", "BaraMenuFontName"},
    {"BOLD_BARA_DATE", "BaraMenuFontBold"},
    {"SIZE_BARA_DATE", "BaraMenuFontSIZE"},
    {"NAME_TAB_DATE", "TabFontNAME"},
    {"BOLD_TAB_DATE", "TabFontBOLD"},
    {"SIZE_TAB_DATE", "TabFontSIZE"},
    {"COLOR_TAB_DATE", "TabFontColor"},
    {"COLOR_MODULE_DATE", "ClaimModuleFontColor"},
    {"COLOR_ACTIVI_DATE", "LUsersFontColor"},
    {"COLOR_TABASORT_DATE", "InactiveAsort"},
    {"TipBulinaF_DATE", "TipBulinaF"},
    {"TipBulinaD_DATE", "TipBulinaD"},
    {"COLOR_TABDATE_START", "StartTabColor"},
    {"COLOR_TABDATE_END", "EndTabColor"},
    {"COLOR_VIEWSEL_DATE", "ViewSelColor"},
    {"COLOR_VIEW_DATE", "ViewColor"},
    {"COLOR_VIEWGRID_DATE", "ViewGColor"},
    {"COLOR_LTITDATE_START", "StartVTitleColor"},
    {"COLOR_LTITDATE_END", "EndVTitleColor"},
    {"COLOR_LTITFontDATE", "VTitleFontColor"},
    {"NAME_LTITFONT_DATE", "VTitleFontName"},
    {"BOLD_LTITFONT_DATE", "VTitleFontSIZE"},
    {"SIZE_LTITFONT_DATE", "VTitleFontBold"},
    {"COLOR_TABINACTIVDATE_START", "StartTabInactivColor"},
    {"COLOR_TABINACTIVDATE_END", "EndTabInactivColor"},
    {"BFColorDATE_START", "BFColor"},
    {"BFFColorDATE_START", "BFFColor"},
    {"BDColorDATE_START", "BDColor"},
    {"BDFColorDATE_START", "BDFColor"},
    {"SubunitFColorDATE_START", "SubunitFColor"},
    {"UserFColorDATE_START", "UserFColor"},
    {"COLOR_TABINACTIV_DATE", "TabInactivFontColor"},
    {"COLOR_DATE_START", "StartBkColor"},
    {"COLOR_DATE_END", "EndBkColor"},
};
// The keys a custom profile is written with, after the design state, in writing order: the
// title bar style and then the reading keys in an order of their own.
const QList<StoredKey> writingOrder = {
    {"TITLEBAR_DATE", "TipTitleBAR"},
    {"COLOR_FLFontDATE", "FirmaLunaFontColor"},
    {"COLOR_FLSELFontDATE", "FirmaLunaSelFontColor"},
    {"COLOR_MODULFontDATE", "ModulFontColor"},
    {"COLOR_ModulSELFontDATE", "ModulSelFontColor"},
    {"BOLD_FLFONT_DATE", "FirmaLunaFontBold"},
    {"BOLD_MODULFONT_DATE", "ModulFontBold"},
    {"NAME_FLFONT_DATE", "FirmaLunaFontName"},
    {"NAME_MODULFONT_DATE", "ModulFontName"},
    {"SIZE_FLFONT_DATE", "FirmaLunaFontSIZE"},
    {"SIZE_ModulFONT_DATE", "ModulFontSIZE"},
    {"NAME_MENUFONT_DATE", "MainMenuFontName"},
    {"BOLD_MENUFONT_DATE", "MainMenuFontBold"},
    {"SIZE_MENUFONT_DATE", "MainMenuFontSIZE"},
    {"COLOR_MENUFONT_DATE", "MainMenuFontColor"},
    {"NAME_TAB_DATE", "TabFontNAME"},
    {"BOLD_TAB_DATE", "TabFontBOLD"},
    {"SIZE_TAB_DATE", "TabFontSIZE"},
    {"COLOR_TAB_DATE", "TabFontColor"},
    {"COLOR_TABINACTIV_DATE", "TabInactivFontColor"},
    {"COLOR_MODULE_DATE", "ClaimModuleFontColor"},
    {"COLOR_ACTIVI_DATE", "LUsersFontColor"},
    {"COLOR_TABASORT_DATE", "InactiveAsort"},
    {"TipBulinaF_DATE", "TipBulinaF"},
    {"TipBulinaD_DATE", "TipBulinaD"},
    {"COLOR_DATE_START", "StartBkColor"},
    {"COLOR_DATE_END", "EndBkColor"},
    {"COLOR_TABDATE_START", "StartTabColor"},
    {"COLOR_TABDATE_END", "EndTabColor"},
    {"COLOR_TABINACTIVDATE_START", "StartTabInactivColor"},
    {"COLOR_TABINACTIVDATE_END", "EndTabInactivColor"},
    {"COLOR_MENUSELFONT_DATE", "MainMenuSelFontColor"},
    {"COLOR_SUBMENU_DATE", "SubMenuColor"},
    {"COLOR_SUBMENUSEL_DATE", "SubMenuSelColor"},
    {"COLOR_SUBMENUFONT_DATE", "SubMenuFontColor"},
    {"COLOR_SUBMENUSELFONT_DATE", "SubMenuSelFontColor"},
    {"COLOR_VIEWSEL_DATE", "ViewSelColor"},
    {"COLOR_VIEW_DATE", "ViewColor"},
    {"COLOR_VIEWGRID_DATE", "ViewGColor"},
    {"COLOR_LTITDATE_START", "StartVTitleColor"},
    {"COLOR_LTITDATE_END", "EndVTitleColor"},
    {"COLOR_LTITFontDATE", "VTitleFontColor"},
    {"NAME_LTITFONT_DATE", "VTitleFontName"},
    {"BOLD_LTITFONT_DATE", "VTitleFontSIZE"},
    {"SIZE_LTITFONT_DATE", "VTitleFontBold"},
    {"BFColorDATE_START", "BFColor"},
    {"BFFColorDATE_START", "BFFColor"},
    {"BDColorDATE_START", "BDColor"},
    {"BDFColorDATE_START", "BDFColor"},
    {"SubunitFColorDATE_START", "SubunitFColor"},
    {"UserFColorDATE_START", "UserFColor"},
    {"COLOR_BARA_DATE", "BaraColor"},
    {"COLOR_BUTBARA_DATE", "ButoaneBaraColor"},
    {"COLOR_BARAFONT_DATE", "BaraMenuFontColor"},
    {"BOLD_BARA_DATE", "BaraMenuFontBold"},
    {"SIZE_BARA_DATE", "BaraMenuFontSIZE"},
    {"NAME_BARA_DATE", "BaraMenuFontName"},
};

// Picks the print form from the alternative the member pointer holds. Int and TColor fields print
// as decimals, a TColor as an unsigned number, so a system colour prints as 4278190095. Any other
// field is read as a QString.
QString fieldValue(const TDesignObj& profile, const TDesignField& field) {
    if (auto integer = std::get_if<int D::*>(&field))
        return QString::number(profile.*(*integer));
    if (auto color = std::get_if<TColor D::*>(&field))
        return QString::number(profile.*(*color));
    return profile.*std::get<QString D::*>(field);
}

// A linear search by name. qFatal ends the whole test run, not just the current test, when a data
// row names a field that allFields lacks.
QString fieldValue(const TDesignObj& profile, const char* name) {
    for (const NamedField& named : allFields) {
        if (qstrcmp(named.name, name) == 0)
            return fieldValue(profile, named.field);
    }
    qFatal("no field %s", name);
}

// The fields in which two profiles differ, with both values; empty when they are equal.
QString differences(const TDesignObj& a, const TDesignObj& b) {
    // Collects one "name: a / b" entry for each differing field, so a failed round trip names
    // every mismatch at once.
    QStringList lines;
    for (const NamedField& named : allFields) {
        const QString left = fieldValue(a, named.field);
        const QString right = fieldValue(b, named.field);
        if (left != right)
            lines << QStringLiteral("%1: %2 / %3").arg(QLatin1String(named.name), left, right);
    }
    // These three are not in allFields and are reported by name only.
    if (a.NewEntry != b.NewEntry)
        lines << QStringLiteral("NewEntry");
    if (a.Cfg_UserID != b.Cfg_UserID)
        lines << QStringLiteral("Cfg_UserID");
    if (a.IniFile != b.IniFile)
        lines << QStringLiteral("IniFile");
    return lines.join(QLatin1String("; "));
}

// "key=field" for every key of a list.
QStringList keysAndFields(const QList<StoredKey>& keys) {
    // Both key tables become the same "key=field" text, so QCOMPARE of the two string lists points
    // at the first entry that differs.
    QStringList lines;
    for (const StoredKey& key : keys)
        lines << QStringLiteral("%1=%2").arg(QLatin1String(key.key), QLatin1String(key.field));
    return lines;
}

// Finds the listed name of a member pointer by comparing the variants. An unlisted field gives
// "?", which then shows as a mismatch in keyLists.
QString fieldName(const TDesignField& field) {
    for (const NamedField& named : allFields) {
        if (named.field == field)
            return QLatin1String(named.name);
    }
    return QStringLiteral("?");
}

// "key=field" for every key of one of the profile's key tables, the keys ending in "DATE".
template <typename Key, std::size_t Count>
QStringList keysAndFields(const std::array<Key, Count>& keys) {
    // Builds each key name from its family and form with the DATE suffix, the suffix a mDate
    // profile uses in DESIGN.INI.
    QStringList lines;
    for (const Key& key : keys) {
        lines << DesignKeyName(key.Family, key.Form, QStringLiteral("DATE")) + QLatin1Char('=') +
                     fieldName(key.Field);
    }
    return lines;
}

// Gives every stored field of a custom profile a value of its own: numbers count up from
// `seed`, names are numbered, one colour is a system colour (stored negative).
void fillCustom(TDesignObj& profile, int seed) {
    // Gives each written field a distinct value in DesignWriteKeys order, so a key read back into
    // the wrong field shows up in differences. With seed 10, the first key, TITLEBAR_DATE, sets
    // TipTitleBAR to 10. The next key, a colour, gets 0x010203 × 11 = 0x0B1621. A name would read
    // "Font 12".
    for (const TDesignWriteKey& key : DesignWriteKeys) {
        if (auto integer = std::get_if<int D::*>(&key.Field))
            profile.*(*integer) = seed++;
        else if (auto color = std::get_if<TColor D::*>(&key.Field))
            profile.*(*color) = TColor(0x010203 * seed++);
        else
            profile.*std::get<QString D::*>(key.Field) = QStringLiteral("Font %1").arg(seed++);
    }
    // Replaces the generated colour with clBtnFace (0xFF00000F), so the round trip also carries a
    // system colour.
    profile.ViewColor = clBtnFace;
}

// Splits on CRLF and drops empty lines. A file that cannot be opened gives an empty list, which
// then fails the caller's comparisons.
QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Writes the bytes exactly as given, so each test chooses its own line ends and letter case;
// QVERIFY records a failure when the file cannot be created.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// DesignNew selects DesignNew.ini and Other selects DESIGN.INI.
enum class Scheme { DesignNew, Other };
} // namespace
Q_DECLARE_METATYPE(Scheme)
Q_DECLARE_METATYPE(TKeldModuleKind)

class TestKeldDesignObj : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void freshProfileIsDark();
    void lightProfile();
    void applicationKind_data();
    void applicationKind();
    void keyNaming_data();
    void keyNaming();
    void keyLists();
    void roundTrip_data();
    void roundTrip();
    void presets_data();
    void presets();
    void presetsReadFromFileEqualiseTabEnds();
    void readEdgeCases_data();
    void readEdgeCases();
    void computedDefaults_data();
    void computedDefaults();
    void aboInvisibleBelongsToTheKind();
    void setDesignValuesChoices_data();
    void setDesignValuesChoices();
    void writeKeysAndOrder_data();
    void writeKeysAndOrder();
    void writeFailureReachesCaller();
    void unitLifecycle();

private:
    // A file name inside this test's temporary folder.
    QString path(const QString& name) const { return m_folder->filePath(name); }

    // Renewed in init and dropped in cleanup. DesignNew.ini, opened from the current folder, and
    // the other files, opened from the program folder, both land here.
    testfiles::PerTestFolder<TTestProgramFolder> m_folder;
    // The working folder before the tests; cleanup restores it because init switches to the
    // temporary folder.
    QString m_startFolder;
};

void TestKeldDesignObj::initTestCase() {
    m_startFolder = QDir::currentPath();
    InitializeColorTable();
    // The colour table and the shared per-kind profiles are built once for the whole run;
    // unitLifecycle tears them down and builds them again.
    InitializeDesignProfiles();
}

void TestKeldDesignObj::init() {
    // "DesignNew.ini" is opened in the current folder, the others in the program folder: both
    // are a fresh temporary folder for every test.
    QVERIFY(m_folder.renew());
    QVERIFY(QDir::setCurrent(m_folder->path()));
    // Module letters and bitmap suffixes depend on ApplicationKind, so each test starts from kind
    // 0, which gives letter s and suffix SERV.
    ApplicationKind = 0;
    // Presets copy ABO_Invisible from the shared profile of their kind, so a flag one test leaves
    // set would reach the next test.
    for (std::unique_ptr<TDesignObj>& profile : DesignObjs)
        profile->ABO_Invisible = 0;
}

void TestKeldDesignObj::cleanup() {
    // Leaves the temporary folder before it is dropped, so it is no longer the current folder.
    QDir::setCurrent(m_startFolder);
    m_folder.drop();
    ApplicationKind = 0;
}

void TestKeldDesignObj::cleanupTestCase() {
    // Releases the shared profiles, including the ones unitLifecycle built again.
    FinalizeKeldDesign();
}

void TestKeldDesignObj::freshProfileIsDark() {
    TDesignObj profile;
    QCOMPARE(profile.TipDesign, 0);
    // fModul holds "?" until Modul() first works out the letter; with ApplicationKind 0 that
    // letter is "s".
    QCOMPARE(profile.fModul, QStringLiteral("?"));
    QCOMPARE(profile.Modul(), QStringLiteral("s"));
    QCOMPARE(profile.DesignPath, ProgramFolder());
    // A new profile holds no INI file.
    QVERIFY(!profile.IniFile);
    // Every dark value ...
    for (const FixedValue& value : fixedProfiles)
        QCOMPARE(fieldValue(profile, value.field), QString::number(value.dark));
    // All six font-name fields start the same in both profiles.
    for (const char* name : fontNameFields)
        QCOMPARE(fieldValue(profile, name), QStringLiteral("Tahoma"));
    // ... and some of them once more by name.
    QCOMPARE(profile.TipTitleBAR, 0);
    QCOMPARE(profile.BaraColor, TColor(5723991));
    QCOMPARE(profile.TabFontColor, TColor(15707648));
    QCOMPARE(profile.StartTabColor, TColor(4276545));
    QCOMPARE(profile.StartTabInactivColor, TColor(3421236));
    QCOMPARE(profile.EndTabInactivColor, TColor(3421236));
    QCOMPARE(profile.StartVTitleColor, TColor(4276545));
    QCOMPARE(profile.VTitleFontColor, clWhite);
    QCOMPARE(profile.ViewSelColor, TColor(10474072));
    // The gradient start the constructor gives is replaced by the dark background.
    QCOMPARE(profile.StartBkColor, TColor(6184542));
    QCOMPARE(profile.EndBkColor, TColor(6184542));
    QCOMPARE(profile.Cfg_sUser, QString());
}

void TestKeldDesignObj::lightProfile() {
    TDesignObj profile;
    profile.Cfg_sUser = QStringLiteral("Ovana");
    profile.ABO_Invisible = 1;
    profile.BOriz = 1;
    profile.BVert = 1;
    profile.sBMP = QStringLiteral("fundal.bmp");
    profile.TipDesign = 7;
    profile.ViewColor = 123;
    // The design state and a view colour are set first, to show which fields SetLight leaves
    // alone.
    profile.SetLight();

    QCOMPARE(profile.TipTitleBAR, 1);
    QCOMPARE(profile.BFColor, TColor(11974326));
    QCOMPARE(profile.MainMenuSelFontColor, TColor(13144576));
    QCOMPARE(profile.SubMenuColor, TColor(4934475));
    QCOMPARE(profile.BaraMenuFontColor, TColor(7829367));
    QCOMPARE(profile.StartTabColor, TColor(13421772));
    QCOMPARE(profile.StartTabInactivColor, TColor(10724259));
    QCOMPARE(profile.EndTabInactivColor, TColor(10724259));
    QCOMPARE(profile.EndVTitleColor, TColor(13421772));
    QCOMPARE(profile.VTitleFontColor, TColor(0));
    QCOMPARE(profile.StartBkColor, TColor(12040119));
    QCOMPARE(profile.TabFontNAME, QStringLiteral("Tahoma"));
    // Left alone: the view colours and the design state.
    QCOMPARE(profile.ViewColor, TColor(123));
    QCOMPARE(profile.ViewSelColor, TColor(10474072));
    QCOMPARE(profile.Cfg_sUser, QStringLiteral("Ovana"));
    QCOMPARE(profile.ABO_Invisible, 1);
    QCOMPARE(profile.BOriz, 1);
    QCOMPARE(profile.BVert, 1);
    QCOMPARE(profile.sBMP, QStringLiteral("fundal.bmp"));
    QCOMPARE(profile.TipDesign, 7);
    QCOMPARE(profile.ViewGColor, TColor(12632256));
    // Every light value (the view colours have none).
    for (const FixedValue& value : fixedProfiles) {
        // The rows without a light value are the view colours, which SetLight keeps.
        if (value.light)
            QCOMPARE(fieldValue(profile, value.field), QString::number(*value.light));
    }
    for (const char* name : fontNameFields)
        QCOMPARE(fieldValue(profile, name), QStringLiteral("Tahoma"));

    // Back to dark: the view colours too.
    profile.SetDark();
    // SetDark, unlike SetLight, resets the view colours; Cfg_sUser still stays.
    QCOMPARE(profile.ViewColor, TColor(11644033));
    QCOMPARE(profile.Cfg_sUser, QStringLiteral("Ovana"));
}

// Kinds 2 to 6 give a letter, and only 0, 5 and 6 give a bitmap suffix; kinds 1, 7 and -1 give
// neither.
void TestKeldDesignObj::applicationKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("bitmapSuffix");

    QTest::newRow("0, this utility") << 0 << "s"
                                     << "SERV";
    QTest::newRow("1") << 1 << ""
                       << "";
    QTest::newRow("2") << 2 << "x"
                       << "";
    QTest::newRow("3") << 3 << "y"
                       << "";
    QTest::newRow("4") << 4 << "z"
                       << "";
    QTest::newRow("5") << 5 << "w"
                       << "RAC";
    QTest::newRow("6") << 6 << "q"
                       << "SAuto";
    QTest::newRow("7") << 7 << ""
                       << "";
    QTest::newRow("-1") << -1 << ""
                        << "";
}

void TestKeldDesignObj::applicationKind() {
    QFETCH(int, kind);
    QFETCH(QString, letter);
    QFETCH(QString, bitmapSuffix);

    QCOMPARE(ApplicationKindSectionLetter(kind), letter);
    QCOMPARE(ApplicationKindBitmapSuffix(kind), bitmapSuffix);

    // Modul works the letter out once and keeps it; every read or write works it out again.
    TDesignObj profile;
    // Modul() is first read under the kind being tested. After ApplicationKind changes, the cached
    // letter must still come back.
    ApplicationKind = kind;
    QCOMPARE(profile.Modul(), letter);
    // Switches to a different kind: 5 when the tested kind is 0, and 0 otherwise.
    ApplicationKind = kind == 0 ? 5 : 0;
    QCOMPARE(profile.Modul(), letter);
    // The read recomputes fModul from the current ApplicationKind, even though this test's fresh
    // folder holds no DESIGN.INI. That gives "w" after the switch to 5, and "s" after the switch
    // to 0.
    profile.ReadDesignValues(mDate, QStringLiteral("DESIGN.INI"));
    QCOMPARE(profile.fModul, kind == 0 ? QStringLiteral("w") : QStringLiteral("s"));
}

// Only the bare name DesignNew.ini, in any case, uses its own scheme. That scheme means a file in
// the current folder, section KEP_DESIGN, suffix DATE for any kind, bitmap key BMP_DATE, and no
// TIPDESIGN read. Other bare names go to the program folder: the section takes the Modul letter,
// mListe uses LISTE, and the bitmap key adds the kind's suffix.
void TestKeldDesignObj::keyNaming_data() {
    QTest::addColumn<QString>("designName");
    QTest::addColumn<TKeldModuleKind>("kind");
    QTest::addColumn<int>("applicationKind");
    QTest::addColumn<QString>("file"); // "<program>/" stands for the program folder
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("bitmapKey");
    QTest::addColumn<bool>("readsTipDesign");

    QTest::newRow("DesignNew.ini") << "DesignNew.ini" << mDate << 0 << "DesignNew.ini"
                                   << "KEP_DESIGN"
                                   << "DATE"
                                   << "BMP_DATE" << false;
    // The DesignNew match ignores case, and the file keeps the spelling it was given.
    QTest::newRow("designnew.ini for mListe: still DATE, the bare name")
        << "designnew.ini" << mListe << 0 << "designnew.ini"
        << "KEP_DESIGN"
        << "DATE"
        << "BMP_DATE" << false;
    QTest::newRow("DESIGN.INI for mListe") << "DESIGN.INI" << mListe << 0 << "<program>/DESIGN.INI"
                                           << "KEP_DESIGNs"
                                           << "LISTE"
                                           << "BMP_LISTESERV" << true;
    QTest::newRow("DESIGN.INI for mDocument, application kind 5")
        << "DESIGN.INI" << mDocument << 5 << "<program>/DESIGN.INI"
        << "KEP_DESIGNw"
        << "DATE"
        << "BMP_DATERAC" << true;
    QTest::newRow("application kind 6") << "Design.ini" << mRetail << 6 << "<program>/Design.ini"
                                        << "KEP_DESIGNq"
                                        << "DATE"
                                        << "BMP_DATESAuto" << true;
    // Kind 1 gives the same section and bitmap key as DesignNew.ini; only the file's place and the
    // TIPDESIGN read tell the two apart.
    QTest::newRow("application kind 1: no letter, no bitmap suffix")
        << "Profil.ini" << mRestaurant << 1 << "<program>/Profil.ini"
        << "KEP_DESIGN"
        << "DATE"
        << "BMP_DATE" << true;
    // With a folder in it the name no longer counts as DesignNew.ini. It gets a lettered section,
    // the SERV bitmap suffix and the TIPDESIGN read.
    QTest::newRow("a name with a folder is used as given")
        << "/tmp/kep/DesignNew.ini" << mService << 0 << "/tmp/kep/DesignNew.ini"
        << "KEP_DESIGNs"
        << "DATE"
        << "BMP_DATESERV" << true;
}

void TestKeldDesignObj::keyNaming() {
    QFETCH(QString, designName);
    QFETCH(TKeldModuleKind, kind);
    QFETCH(int, applicationKind);
    QFETCH(QString, file);
    QFETCH(QString, section);
    QFETCH(QString, suffix);
    QFETCH(QString, bitmapKey);
    QFETCH(bool, readsTipDesign);

    ApplicationKind = applicationKind;
    TDesignObj profile;
    // DesignKeyNaming takes the letter from its caller: empty for a DesignNew name, and the
    // profile's Modul() otherwise.
    const QString letter = IsDesignNewFile(designName) ? QString() : profile.Modul();
    const TDesignKeyNaming naming = DesignKeyNaming(kind, designName, profile.DesignPath, letter);
    // The placeholder is swapped for the real program folder before the comparison.
    QCOMPARE(naming.FilePath, QString(file).replace(QStringLiteral("<program>/"), ProgramFolder()));
    QCOMPARE(naming.Section, section);
    QCOMPARE(naming.KeySuffix, suffix);
    QCOMPARE(naming.BitmapKey, bitmapKey);
    QCOMPARE(naming.ReadsTipDesign, readsTipDesign);

    // The file is really read from there, with those names.
    if (!designName.contains(QLatin1Char('/'))) {
        // Written as spelled here, read by the name given: letter case does not matter.
        const QString onDisk =
            readsTipDesign ? path(designName.toUpper()) : path(QStringLiteral("DesignNew.ini"));
        // A bitmap line and a TIPDESIGN line of 0, under the expected section and key names.
        // TipDesign starts at 1, so it changes only when the scheme reads that key.
        writeFile(onDisk, QStringLiteral("[%1]\r\n%2=fundal.jpg\r\nTIPDESIGN_%3=0\r\n")
                              .arg(section, bitmapKey, suffix)
                              .toLatin1());
        profile.TipDesign = 1;
        profile.ReadDesignValues(kind, designName);
        // Reading the bitmap back shows that the file, the section and the key all matched.
        QCOMPARE(profile.sBMP, QStringLiteral("fundal.jpg"));
        QCOMPARE(profile.TipDesign, readsTipDesign ? 0 : 1);
    }
}

void TestKeldDesignObj::keyLists() {
    // Suffixed appends the suffix to the family; Start and End append it and then _START or _END.
    QCOMPARE(DesignKeyName("COLOR_TAB_", TDesignKeyForm::Suffixed, QStringLiteral("DATE")),
             QStringLiteral("COLOR_TAB_DATE"));
    QCOMPARE(DesignKeyName("COLOR_TAB", TDesignKeyForm::Start, QStringLiteral("LISTE")),
             QStringLiteral("COLOR_TABLISTE_START"));
    QCOMPARE(DesignKeyName("COLOR_", TDesignKeyForm::End, QStringLiteral("DATE")),
             QStringLiteral("COLOR_DATE_END"));
    QCOMPARE(DesignKeyName("COLOR_LTITFont", TDesignKeyForm::Suffixed, QStringLiteral("DATE")),
             QStringLiteral("COLOR_LTITFontDATE"));

    // Writing stores the keys reading takes, each with its own field, and the title bar style.
    QCOMPARE(keysAndFields(DesignReadKeys), keysAndFields(readingOrder));
    // Both lists are compared in order. Reading uses NAME_ModulFONT_DATE where writing uses
    // NAME_MODULFONT_DATE. Key case does not matter when reading, as readEdgeCases shows, so both
    // reach ModulFontName. Only the writing list holds TITLEBAR_DATE.
    QCOMPARE(keysAndFields(DesignWriteKeys), keysAndFields(writingOrder));
}

void TestKeldDesignObj::roundTrip_data() {
    QTest::addColumn<int>("tip");
    QTest::addColumn<Scheme>("scheme");
    QTest::addColumn<TKeldModuleKind>("kind");

    // Each TipDesign from 0 to 13, with both file schemes and both mDate and mListe: 56 rows.
    for (int tip = 0; tip <= 13; ++tip) {
        for (Scheme scheme : {Scheme::DesignNew, Scheme::Other}) {
            for (TKeldModuleKind kind : {mDate, mListe}) {
                QTest::addRow("TipDesign %d, %s, %s", tip,
                              scheme == Scheme::DesignNew ? "DesignNew.ini" : "DESIGN.INI",
                              kind == mListe ? "mListe" : "mDate")
                    << tip << scheme << kind;
            }
        }
    }
}

void TestKeldDesignObj::roundTrip() {
    QFETCH(int, tip);
    QFETCH(Scheme, scheme);
    QFETCH(TKeldModuleKind, kind);
    const QString fileName = scheme == Scheme::DesignNew ? QStringLiteral("DesignNew.ini")
                                                         : QStringLiteral("DESIGN.INI");
    // Presets copy ABO_Invisible from this shared profile, so 1 is the value written and read
    // back; init resets it for the next row.
    DesignObjs[kind]->ABO_Invisible = 1;

    TDesignObj original;
    original.Cfg_sUser = QStringLiteral("Ovana");
    original.BOriz = 1;
    original.BVert = 1;
    original.sBMP = QStringLiteral("fundal.bmp");
    // A custom profile (2) gets a distinct value for every written field. Every other number goes
    // through SetDesignValues, which applies dark, light or a preset.
    if (tip == 2) {
        fillCustom(original, 10);
        original.TipDesign = 2;
    } else {
        original.SetDesignValues(tip, kind, fileName);
    }
    original.WriteDesignValues(kind, fileName);

    TDesignObj copy;
    // DesignNew.ini does not say which profile it holds: the host sets TipDesign first.
    if (scheme == Scheme::DesignNew)
        copy.TipDesign = original.TipDesign;
    // The copy starts as a default profile, so every field that matches must have come from the
    // file.
    copy.ReadDesignValues(kind, fileName);

    // differences names the fields that disagree, and operator== is checked as well.
    QVERIFY2(differences(copy, original).isEmpty(), qPrintable(differences(copy, original)));
    QVERIFY(copy == original);
}

void TestKeldDesignObj::presets_data() {
    QTest::addColumn<int>("tip");
    QTest::addColumn<TKeldModuleKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    // TipDesign 3 to 10 are presets 1 to 8, and 11 to 13 are the empty preset. Each row checks one
    // field after SetDesignValues.
    auto row = [](int tip, TKeldModuleKind kind, const char* field, const QString& value) {
        QTest::addRow("TipDesign %d, %s", tip, field) << tip << kind << QString(field) << value;
    };
    auto n = [](qint64 number) { return QString::number(number); };
    // Preset 1.
    row(3, mDate, "TipDesign", n(3));
    row(3, mDate, "TabFontColor", n(14590721));
    row(3, mDate, "TipTitleBAR", n(1));
    row(3, mDate, "BOriz", n(1));
    row(3, mDate, "StartBkColor", n(8289918));
    row(3, mDate, "EndBkColor", n(6052956));
    row(3, mDate, "VTitleFontSIZE", n(8));
    row(3, mDate, "VTitleFontBold", n(1));
    row(3, mDate, "ViewColor", n(11644033));  // no line: the built-in default
    row(3, mDate, "ViewGColor", n(12632256)); // no line: the built-in default
    row(3, mDate, "sBMP", "?");
    // Preset 2: the end of the inactive tab stays apart from its start.
    row(4, mDate, "StartTabInactivColor", n(12950682));
    // Applied in memory, the end stays 15134962. Read from a file it is made equal to the start,
    // as presetsReadFromFileEqualiseTabEnds checks.
    row(4, mDate, "EndTabInactivColor", n(15134962));
    row(4, mDate, "SubunitFColor", n(13624039));
    row(4, mDate, "ViewColor", n(13029371));
    row(4, mDate, "BaraMenuFontBold", n(0));
    // Preset 3.
    row(5, mDate, "StartTabColor", n(16777215));
    row(5, mDate, "ModulFontColor", n(13676718));
    // Preset 4.
    row(6, mDate, "Cfg_sUser", "Ovana");
    row(6, mDate, "MainMenuFontBold", n(0));
    row(6, mDate, "TipBulinaF", n(4)); // no line: the default
    row(6, mDate, "TipBulinaD", n(0));
    row(6, mDate, "StartTabColor", n(11974326));
    row(6, mDate, "EndTabColor", n(9408399));
    row(6, mDate, "BFColor", n(7500402));
    // Preset 5.
    row(7, mListe, "Cfg_sUser", "Master");
    row(7, mListe, "BVert", n(1));
    row(7, mListe, "MainMenuSelFontColor", n(255));
    row(7, mListe, "ModulFontBold", n(0));
    row(7, mListe, "SubMenuSelFontColor", n(8454143));
    // Preset 6.
    row(8, mDate, "FirmaLunaFontColor", n(13624039));
    row(8, mDate, "FirmaLunaFontBold", n(0));
    row(8, mDate, "ViewColor", n(7767951));
    // Preset 7: its own ABO_Invisible line does not count.
    row(9, mDate, "ABO_Invisible", n(0));
    row(9, mDate, "TabFontSIZE", n(10));
    row(9, mDate, "MainMenuFontColor", n(16777215));
    row(9, mDate, "BFFColor", n(4868424));
    row(9, mDate, "MainMenuSelFontColor", n(723723));
    // Preset 8 leaves the profile a custom one.
    row(10, mDate, "TipDesign", n(2));
    row(10, mDate, "TipBulinaF", n(5));
    row(10, mDate, "TipBulinaD", n(2));
    row(10, mDate, "FirmaLunaFontColor", n(14608639));
    row(10, mDate, "BOriz", n(1));
    // The empty preset: built-in defaults, TipDesign kept.
    for (int tip : {11, 12, 13})
        row(tip, mDate, "TipDesign", n(tip));
    // The empty preset clears the user name that presets() set.
    row(11, mDate, "Cfg_sUser", "");
    row(11, mDate, "sBMP", "?");
    row(11, mDate, "VTitleFontColor", n(0));
    row(11, mDate, "TabFontSIZE", n(10));
    row(11, mDate, "MainMenuSelFontColor", n(3573502));
    row(11, mDate, "StartTabColor", n(9923112));
    row(11, mDate, "TipTitleBAR", n(0));
    // Built-in defaults differ by kind. mListe starts with tab face 13421772 (0xCCCCCC) and title
    // bar style 1; mDate starts with 9923112 and style 0.
    row(12, mListe, "StartTabColor", n(13421772));
    row(12, mListe, "StartBkColor", n(12040119));
    row(12, mListe, "TipTitleBAR", n(1));
    row(13, mDate, "StartBkColor", n(12566463));
    // 9923112 darkened with 5, and that darkened with 2 (the shade of a dark colour).
    row(13, mDate, "StartTabInactivColor", n(7885856));
    row(13, mDate, "TabInactivFontColor", n(3942928));
}

void TestKeldDesignObj::presets() {
    QFETCH(int, tip);
    QFETCH(TKeldModuleKind, kind);
    QFETCH(QString, field);
    QFETCH(QString, value);

    TDesignObj profile;
    // A user name set beforehand shows which presets replace it or clear it.
    profile.Cfg_sUser = QStringLiteral("someone");
    // With no file name given, SetDesignValues reads no file here.
    profile.SetDesignValues(tip, kind, QString());
    QCOMPARE(fieldValue(profile, field.toLatin1().constData()), value);
}

void TestKeldDesignObj::presetsReadFromFileEqualiseTabEnds() {
    // Preset 2 chosen by a profile file: the end colours follow the start ones.
    writeFile(path(QStringLiteral("DESIGN.INI")), "[KEP_DESIGNs]\r\nTIPDESIGN_DATE=4\r\n");
    TDesignObj profile;
    profile.ReadDesignValues(mDate, QStringLiteral("DESIGN.INI"));
    QCOMPARE(profile.TipDesign, 4);
    QCOMPARE(profile.StartTabInactivColor, TColor(12950682));
    // Equal to the start, unlike preset 2 applied in memory, where the end stays 15134962.
    QCOMPARE(profile.EndTabInactivColor, TColor(12950682));
    QCOMPARE(profile.EndTabColor, profile.StartTabColor);
    // The file held a TIPDESIGN value, so the profile is not a new entry.
    QVERIFY(!profile.NewEntry);
}

void TestKeldDesignObj::readEdgeCases_data() {
    QTest::addColumn<QString>("designName");
    QTest::addColumn<TKeldModuleKind>("kind");
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<int>("tipBefore");
    QTest::addColumn<QStringList>("expected"); // field=value

    // Without a file the profile takes preset 1 (TipDesign 3) and is marked a new entry.
    QTest::newRow("no file: preset 1, new entry")
        << "DESIGN.INI" << mDate << QByteArray() << 0
        << QStringList{"TipDesign=3", "NewEntry=1", "TabFontColor=14590721", "sBMP=?"};
    // The file exists but lacks TIPDESIGN_LISTE. mListe still counts as a new entry and takes
    // preset 3, and the bitmap line is not taken.
    QTest::newRow("no TIPDESIGN key for mListe: preset 3")
        << "DESIGN.INI" << mListe << QByteArray("[KEP_DESIGNs]\r\nBMP_LISTESERV=fundal.jpg\r\n")
        << 0 << QStringList{"TipDesign=5", "NewEntry=1", "StartTabColor=16777215", "sBMP=?"};
    // mListe reads the LISTE variant of each key and ignores the DATE one.
    QTest::newRow("mListe reads LISTE keys and its bitmap key")
        << "DESIGN.INI" << mListe
        << QByteArray("[KEP_DESIGNs]\r\nTIPDESIGN_LISTE=2\r\nBMP_LISTESERV=fundal.jpg\r\n"
                      "COLOR_TAB_LISTE=123\r\nCOLOR_TAB_DATE=456\r\n")
        << 0 << QStringList{"TipDesign=2", "NewEntry=0", "sBMP=fundal.jpg", "TabFontColor=123"};
    // DesignNew.ini reads DATE keys even for mListe and ignores its TIPDESIGN line, keeping the 2
    // set beforehand.
    QTest::newRow("designnew.ini for mListe: DATE keys, TipDesign kept")
        << "designnew.ini" << mListe
        << QByteArray("[KEP_DESIGN]\r\nTIPDESIGN_DATE=0\r\nBMP_DATE=x.bmp\r\n"
                      "COLOR_TAB_DATE=456\r\nCOLOR_TAB_LISTE=123\r\n")
        << 2 << QStringList{"TipDesign=2", "NewEntry=0", "sBMP=x.bmp", "TabFontColor=456"};
    // An unknown TipDesign keeps its number and reads each key; a missing key, such as the tab
    // font size, takes its default of 10.
    QTest::newRow("an unknown TipDesign reads every key")
        << "DESIGN.INI" << mDate
        << QByteArray("[KEP_DESIGNs]\r\nTIPDESIGN_DATE=42\r\nCOLOR_TAB_DATE=77\r\n") << 0
        << QStringList{"TipDesign=42", "TabFontColor=77", "TabFontSIZE=10"};
    QTest::newRow("TipDesign 1 from the file")
        << "DESIGN.INI" << mDate << QByteArray("[KEP_DESIGNs]\r\nTIPDESIGN_DATE=1\r\n") << 0
        << QStringList{"TipDesign=1", "StartTabColor=13421772", "TipTitleBAR=1"};
    // Unreadable values fall back field by field. "large" gives size 10, an empty bold flag gives
    // 1, and "1.5" gives BVert 0. Colour keys accept $ hexadecimal.
    QTest::newRow("values that are not integers take the default")
        << "DESIGN.INI" << mDate
        << QByteArray("[KEP_DESIGNs]\r\nTIPDESIGN_DATE=2\r\nSIZE_TAB_DATE=large\r\n"
                      "BOLD_TAB_DATE=\r\nCOLOR_VIEW_DATE=$FF\r\nBVert_DATE=1.5\r\n")
        << 0 << QStringList{"TabFontSIZE=10", "TabFontBOLD=1", "ViewColor=255", "BVert=0"};
    QTest::newRow("a negative colour is a system colour")
        << "DESIGN.INI" << mDate
        << QByteArray("[KEP_DESIGNs]\r\nTIPDESIGN_DATE=2\r\nCOLOR_VIEW_DATE=-16777201\r\n") << 0
        << QStringList{"ViewColor=4278190095"}; // 0xFF00000F, the button face
    QTest::newRow("the view title's size and bold flag, crosswise")
        << "DESIGN.INI" << mDate
        << QByteArray("[KEP_DESIGNs]\r\nTIPDESIGN_DATE=2\r\nBOLD_LTITFONT_DATE=9\r\n"
                      "SIZE_LTITFONT_DATE=0\r\n")
        << 0 << QStringList{"VTitleFontSIZE=9", "VTitleFontBold=0"};
    // Sections and keys match in any case, and blanks around = are dropped.
    QTest::newRow("keys and sections in any case, blanks around =")
        << "design.ini" << mDate
        << QByteArray("[kep_designS]\r\ntipdesign_date = 2\r\nname_modulfont_date = Verdana\r\n")
        << 0 << QStringList{"TipDesign=2", "ModulFontName=Verdana"};
    // Only the first 100 of the 150 characters are kept.
    QTest::newRow("a long font name is cut to 100 characters")
        << "DESIGN.INI" << mDate
        << QByteArray("[KEP_DESIGNs]\r\nTIPDESIGN_DATE=2\r\nNAME_TAB_DATE=") +
               QByteArray(150, 'x') + "\r\n"
        << 0 << QStringList{"TabFontNAME=" + QString(100, QLatin1Char('x'))};
}

void TestKeldDesignObj::readEdgeCases() {
    QFETCH(QString, designName);
    QFETCH(TKeldModuleKind, kind);
    QFETCH(QByteArray, content);
    QFETCH(int, tipBefore);
    QFETCH(QStringList, expected);

    // Null content means no file at all. Other names are written in capitals and read by the name
    // given, so letter case in the file name is exercised as well.
    if (!content.isNull())
        writeFile(path(IsDesignNewFile(designName) ? QStringLiteral("DesignNew.ini")
                                                   : designName.toUpper()),
                  content);
    TDesignObj profile;
    // Set to 99 to show that a read resets Cfg_UserID to 0.
    profile.Cfg_UserID = 99;
    profile.TipDesign = tipBefore;
    profile.ReadDesignValues(kind, designName);
    QCOMPARE(profile.Cfg_UserID, qint64(0));
    QVERIFY(!profile.IniFile);
    // After any read, both end colours equal their start ones.
    QCOMPARE(profile.EndTabColor, profile.StartTabColor);
    QCOMPARE(profile.EndTabInactivColor, profile.StartTabInactivColor);
    for (const QString& line : expected) {
        const QString field = line.section(QLatin1Char('='), 0, 0);
        // The value is everything after the first =, so a value may itself contain =.
        const QString value = line.section(QLatin1Char('='), 1);
        if (field == QLatin1String("NewEntry"))
            QCOMPARE(profile.NewEntry, value == QLatin1String("1"));
        else
            QCOMPARE(fieldValue(profile, field.toLatin1().constData()), value);
    }
}

void TestKeldDesignObj::computedDefaults_data() {
    QTest::addColumn<TKeldModuleKind>("kind");
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<TColor>("startTab");
    QTest::addColumn<TColor>("endTab");
    QTest::addColumn<TColor>("inactiveTab");     // startTab darkened with 5
    QTest::addColumn<TColor>("inactiveTabFont"); // the shade of endTab darkened with 5

    // 9923112 is 0x976A28: darkened with 5 0x785420, whose shade (a dark colour: darkened with
    // 2) is 0x3C2A10. 0xCCCCCC darkened with 5 is 0xA3A3A3, a light colour whose shade
    // (lightened with 20: 163 + 418 / 20) is 0xB7B7B7. 0x808080 darkened with 5 is 0x666666.
    QTest::newRow("mDate, nothing stored") << mDate << QByteArray() << TColor(9923112)
                                           << TColor(9923112) << TColor(7885856) << TColor(3942928);
    QTest::newRow("mListe, nothing stored")
        << mListe << QByteArray() << TColor(13421772) << TColor(13421772) << TColor(10724259)
        << TColor(12040119);
    // The stored start feeds the inactive face: 6710886. The view title end and the inactive font
    // still follow the default end colour, 9923112.
    QTest::newRow("only the start of the tab face stored")
        << mDate << QByteArray("COLOR_TABDATE_START=8421504\r\n") << TColor(8421504)
        << TColor(9923112) << TColor(6710886) << TColor(3942928);
}

void TestKeldDesignObj::computedDefaults() {
    QFETCH(TKeldModuleKind, kind);
    QFETCH(QByteArray, keys);
    QFETCH(TColor, startTab);
    QFETCH(TColor, endTab);
    QFETCH(TColor, inactiveTab);
    QFETCH(TColor, inactiveTabFont);

    // Missing keys that default to other fields take them as just read, before the end tab
    // colours are made equal to the start ones.
    writeFile(path(QStringLiteral("DesignNew.ini")), "[KEP_DESIGN]\r\n" + keys);
    // Uses DesignNew.ini with TipDesign 2, so no preset applies and each missing key takes its
    // built-in or derived default.
    TDesignObj profile;
    profile.TipDesign = 2;
    profile.ReadDesignValues(kind, QStringLiteral("DesignNew.ini"));
    QCOMPARE(profile.StartTabColor, startTab);
    QCOMPARE(profile.EndTabColor, startTab);
    QCOMPARE(profile.StartVTitleColor, startTab);
    // EndVTitleColor follows the end tab colour as read; with only a start stored, that is still
    // the default.
    QCOMPARE(profile.EndVTitleColor, endTab);
    QCOMPARE(profile.StartTabInactivColor, inactiveTab);
    QCOMPARE(profile.EndTabInactivColor, inactiveTab);
    QCOMPARE(profile.TabInactivFontColor, inactiveTabFont);
    // These defaults are the same for both kinds; the three below depend on the kind.
    QCOMPARE(profile.VTitleFontColor, TColor(16777215));
    QCOMPARE(profile.MainMenuSelFontColor, TColor(3573502)); // clMenuTracking
    QCOMPARE(profile.BaraColor, TColor(11974326));           // clPaper
    QCOMPARE(profile.ButoaneBaraColor, TColor(13619151));    // cl3
    QCOMPARE(profile.BDColor, TColor(10263709));             // cl1
    QCOMPARE(profile.FirmaLunaFontColor, TColor(kind == mListe ? 0 : 8355711));
    QCOMPARE(profile.StartBkColor, TColor(kind == mListe ? 12040119 : 12566463));
    QCOMPARE(profile.TipTitleBAR, kind == mListe ? 1 : 0);
}

void TestKeldDesignObj::aboInvisibleBelongsToTheKind() {
    // The profile of the kind keeps its flag through any preset ...
    TDesignObj& entry = *DesignObjs[mDocument];
    entry.ABO_Invisible = 1;
    // Covers the presets, 3 to 10, and the empty preset, 11 to 13.
    for (int tip = 3; tip <= 13; ++tip) {
        entry.SetDesignValues(tip, mDocument, QString());
        QCOMPARE(entry.ABO_Invisible, 1);
    }
    // ... even preset 7, which carries 0 ...
    entry.ABO_Invisible = 0;
    entry.SetDesignValues(9, mDocument, QString());
    QCOMPARE(entry.ABO_Invisible, 0);
    // ... and another profile takes the flag of that kind's profile.
    entry.ABO_Invisible = 1;
    TDesignObj other;
    other.SetDesignValues(3, mDocument, QString());
    // A separate profile copies the flag from DesignObjs[mDocument] for mDocument, and from
    // DesignObjs[mDate], which init reset to 0, for mDate.
    QCOMPARE(other.ABO_Invisible, 1);
    other.SetDesignValues(3, mDate, QString());
    QCOMPARE(other.ABO_Invisible, 0);
    // With the design state kept, SetCustom touches none of it.
    other.Cfg_sUser = QStringLiteral("me");
    other.ABO_Invisible = 1;
    other.sBMP = QStringLiteral("mine.bmp");
    // 6 selects preset 4, whose tab face 11974326 matches the presets_data row.
    other.SetCustom(mDate, 6, true);
    QCOMPARE(other.Cfg_sUser, QStringLiteral("me"));
    QCOMPARE(other.ABO_Invisible, 1);
    QCOMPARE(other.sBMP, QStringLiteral("mine.bmp"));
    QCOMPARE(other.StartTabColor, TColor(11974326));
    // Puts the shared flag back to 0 for the tests that follow.
    entry.ABO_Invisible = 0;
}

// Both files hold TIPDESIGN_DATE=1; only DesignNew.ini also holds a tab colour, 1234.
void TestKeldDesignObj::setDesignValuesChoices_data() {
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("designName");
    QTest::addColumn<int>("tipAfter");
    QTest::addColumn<TColor>("startTab");

    QTest::newRow("0 dark") << 0 << "" << 0 << TColor(4276545);
    QTest::newRow("1 light") << 1 << "" << 1 << TColor(13421772);
    // With an empty name, 2 reads DesignNew.ini from the current folder and keeps TipDesign 2,
    // since that file's TIPDESIGN key is not read.
    QTest::newRow("2 with an empty name reads DesignNew.ini") << 2 << "" << 2 << TColor(1234);
    // The 1 in DESIGN.INI replaces the 2, and the light profile follows.
    QTest::newRow("2 with DESIGN.INI: the file's TIPDESIGN decides")
        << 2 << "DESIGN.INI" << 1 << TColor(13421772);
    // TipDesign takes the number while StartTabColor keeps the 99 set before.
    QTest::newRow("an unknown value changes nothing else") << 20 << "" << 20 << TColor(99);
    QTest::newRow("a negative value changes nothing else") << -1 << "" << -1 << TColor(99);
}

void TestKeldDesignObj::setDesignValuesChoices() {
    QFETCH(int, tip);
    QFETCH(QString, designName);
    QFETCH(int, tipAfter);
    QFETCH(TColor, startTab);

    writeFile(path(QStringLiteral("DesignNew.ini")),
              "[KEP_DESIGN]\r\nTIPDESIGN_DATE=1\r\nCOLOR_TABDATE_START=1234\r\n");
    writeFile(path(QStringLiteral("DESIGN.INI")), "[KEP_DESIGNs]\r\nTIPDESIGN_DATE=1\r\n");
    TDesignObj profile;
    profile.StartTabColor = 99;
    profile.SetDesignValues(tip, mDate, designName);
    QCOMPARE(profile.TipDesign, tipAfter);
    QCOMPARE(profile.StartTabColor, startTab);
}

void TestKeldDesignObj::writeKeysAndOrder_data() {
    QTest::addColumn<int>("tip");
    QTest::addColumn<Scheme>("scheme");

    QTest::newRow("dark, DESIGN.INI") << 0 << Scheme::Other;
    QTest::newRow("preset, DesignNew.ini") << 5 << Scheme::DesignNew;
    QTest::newRow("custom, DESIGN.INI") << 2 << Scheme::Other;
    QTest::newRow("custom, DesignNew.ini") << 2 << Scheme::DesignNew;
}

void TestKeldDesignObj::writeKeysAndOrder() {
    QFETCH(int, tip);
    QFETCH(Scheme, scheme);
    const bool designNew = scheme == Scheme::DesignNew;
    const QString fileName =
        designNew ? QStringLiteral("DesignNew.ini") : QStringLiteral("DESIGN.INI");
    // What the file held before stays: other sections, comments, keys written again in place.
    writeFile(path(fileName), "; kept\r\n[Other]\r\nA=1\r\n[KEP_DESIGN" +
                                  QByteArray(designNew ? "" : "s") + "]\r\nBOriz_DATE=0\r\n");

    TDesignObj profile;
    // Dark and preset profiles write only the design state and TIPDESIGN; a custom profile (2)
    // adds every key of writingOrder.
    profile.TipDesign = tip;
    profile.BOriz = 1;
    // The line break in the user name is written as a blank, so the value stays on one line.
    profile.Cfg_sUser = QStringLiteral("Line\nbreak");
    profile.StartTabColor = 5;
    // Start and end differ, so the file shows the end colour as it was at the moment of writing.
    profile.EndTabColor = 6;
    profile.WriteDesignValues(mDate, fileName);
    QVERIFY(!profile.IniFile);
    // After writing, the end colour has been made equal to the start.
    QCOMPARE(profile.EndTabColor, TColor(5));

    const QStringList lines = fileLines(path(fileName));
    // The comment, the other section and the section header come back unchanged at the top of the
    // file.
    QCOMPARE(lines.mid(0, 4), (QStringList{"; kept", "[Other]", "A=1",
                                           designNew ? "[KEP_DESIGN]" : "[KEP_DESIGNs]"}));
    QStringList keys;
    for (const QString& line : lines.mid(4))
        keys << line.section(QLatin1Char('='), 0, 0);
    // BOriz_DATE comes first because the file already held it and it is rewritten in place; the
    // other keys follow in this order. The bitmap key is BMP_DATE for DesignNew.ini and
    // BMP_DATESERV otherwise.
    QStringList expected = {"BOriz_DATE",
                            "Cfg_User",
                            "ABO_Invisible_DATE",
                            "BVert_DATE",
                            designNew ? "BMP_DATE" : "BMP_DATESERV",
                            "TIPDESIGN_DATE"};
    if (tip == 2) {
        for (const StoredKey& key : writingOrder)
            expected << QLatin1String(key.key);
    }
    QCOMPARE(keys, expected);
    QVERIFY(lines.contains(QStringLiteral("BOriz_DATE=1")));
    QVERIFY(lines.contains(QStringLiteral("Cfg_User=Line break")));
    QVERIFY(lines.contains(QStringLiteral("TIPDESIGN_DATE=%1").arg(tip)));
    if (tip == 2) {
        QVERIFY(lines.contains(QStringLiteral("COLOR_TABDATE_START=5")));
        QVERIFY(lines.contains(QStringLiteral("COLOR_TABDATE_END=6"))); // as it was when written
    }
}

void TestKeldDesignObj::writeFailureReachesCaller() {
    // A folder that does not exist cannot take the file: the error comes out, the profile's
    // end tab colours are already equal and its file is released.
    TDesignObj profile;
    profile.TipDesign = 2;
    profile.EndTabColor = 1;
    // The path lies in a folder that is never created, so opening the file for writing fails and
    // EKeldError reaches the caller.
    QVERIFY_THROWS_EXCEPTION(EKeldError,
                             profile.WriteDesignValues(mDate, path(QStringLiteral("none/X.ini"))));
    QVERIFY(!profile.IniFile);
    QCOMPARE(profile.EndTabColor, profile.StartTabColor);
    QVERIFY(!QFile::exists(path(QStringLiteral("none/X.ini"))));
}

void TestKeldDesignObj::unitLifecycle() {
    // After finalising, every DesignObjs slot is empty.
    FinalizeKeldDesign();
    for (const std::unique_ptr<TDesignObj>& profile : DesignObjs)
        QVERIFY(!profile);

    // These globals are set to values the initialisers must overwrite: NewDesign false, hint
    // colour 0, and one palette cell 1.
    NewDesign = false;
    ApplicationHintColor = 0;
    FormsPalette[1][2] = 1;
    InitializeColorTable();
    InitializeDesignProfiles();
    for (const std::unique_ptr<TDesignObj>& profile : DesignObjs) {
        QVERIFY(profile);
        QCOMPARE(profile->TipDesign, 0);
        // Each rebuilt profile equals a new TDesignObj, so nothing carries over from earlier
        // tests.
        QVERIFY(*profile == TDesignObj());
    }
    QVERIFY(NewDesign);
    QCOMPARE(ApplicationHintColor, TColor(15131353));
    // The whole 3 × 3 forms palette is set again, including the cell changed above.
    QCOMPARE(FormsPalette, (TFormsPalette{{{8437480, 11056031, 6844400},
                                           {8421504, 9082263, 9807016},
                                           {11111256, 11644033, 12371089}}}));
    // Initialising also gives the tooltip background the hint colour 15131353.
    QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), ToQColor(15131353));
}

KEP_TEST_MAIN(TestKeldDesignObj)
#include "tst_kelddesignobj.moc"
