/*
 * Loads, stores and switches design profiles, and every load path ends in the same readers whether
 * the source is a file or a preset. ReadDesignValues and WriteDesignValues first get the file,
 * section and key names from designNaming, which also resets the cached section letter. They then
 * open a KeldIniFile, which an IniFileInUse guard publishes through IniFile for exactly that call.
 * SetCustom builds an in-memory KeldIniFile from DesignPresetValues and feeds it to the same
 * readDesignState and readProfileKeys, always with section "KEP_DESIGN" and suffix "DATE".
 */
#include "KeldDesignObj.h"

#include "KeldColorMath.h"
#include "KeldColorNames.h"
#include "KeldDesignKeys.h"
#include "KeldDesignNaming.h"
#include "KeldDesignPresets.h"
#include "KeldIniFile.h"
#include "KeldProgramFolder.h"

namespace {
// Sentinel for fModul: Modul works the letter out again whenever the cache still holds it.
const QString notWorkedOut = QStringLiteral("?");
// Default for sBMP when the bitmap key is absent.
const QString noBitmap = QStringLiteral("?");
const QString presetSuffix = QStringLiteral("DATE");
// Default for TIPDESIGN so an absent key can be told apart; a file that stores -1 is treated the
// same as a missing key.
constexpr int missingTipDesign = -1;

// Makes `ini` the profile's IniFile for the lifetime of the guard.
class IniFileInUse {
public:
    // The destructor clears IniFile even when a read or write throws, so the pointer is non-null
    // only inside that call. Copying is deleted so that only one guard ever clears it.
    IniFileInUse(TDesignObj& profile, KeldIniFile& ini)
        : m_profile(profile) {
        m_profile.IniFile = &ini;
    }
    ~IniFileInUse() { m_profile.IniFile = nullptr; }
    IniFileInUse(const IniFileInUse&) = delete;
    IniFileInUse& operator=(const IniFileInUse&) = delete;

private:
    TDesignObj& m_profile;
};

// The key is read with an empty default, so ParseDesignInteger alone decides when defaultValue
// applies.
qint32 readInteger(const KeldIniFile& ini, const QString& section, const QString& key,
                   qint32 defaultValue) {
    return ParseDesignInteger(ini.readString(section, key, QString()), defaultValue);
}

// Only integer and colour members are set; a QString member matches neither branch and is left
// alone.
void setNumber(TDesignObj& profile, const TDesignField& field, qint32 value) {
    if (auto integer = std::get_if<int TDesignObj::*>(&field))
        profile.*(*integer) = value;
    else if (auto color = std::get_if<TColor TDesignObj::*>(&field))
        profile.*(*color) = TColor(value);
}

// Integers and colours are turned into text by DesignIntegerText (a colour as its qint32 value);
// any other field is taken as a QString member.
QString fieldText(const TDesignObj& profile, const TDesignField& field) {
    if (auto integer = std::get_if<int TDesignObj::*>(&field))
        return DesignIntegerText(profile.*(*integer));
    if (auto color = std::get_if<TColor TDesignObj::*>(&field))
        return DesignIntegerText(qint32(profile.*(*color)));
    return DesignIniText(profile.*std::get<QString TDesignObj::*>(field));
}

// Picks the first value for mListe and the second for every other kind, e.g. byKind(mListe, 5, 3)
// is 5.
qint32 byKind(TKeldModuleKind kind, qint32 liste, qint32 other) {
    return kind == mListe ? liste : other;
}

// The DesignObjs entry of a kind, or nullptr before the profiles exist.
const TDesignObj* designObjOf(TKeldModuleKind kind) {
    // Also yields nullptr when the slot exists but holds no profile yet.
    return kind < KeldModuleKindCount ? DesignObjs[kind].get() : nullptr;
}
} // namespace

TDesignObj::TDesignObj()
    : StartBkColor(cl1)
    , EndBkColor(clWhite)
    , DesignPath(ProgramFolder()) {
    SetDark();
    // Set after SetDark, so the letter is worked out on the first Modul call; ApplicationKind may
    // therefore still change between construction and that call.
    fModul = notWorkedOut;
}

QString TDesignObj::Modul() {
    if (fModul == notWorkedOut)
        fModul = ApplicationKindSectionLetter(ApplicationKind);
    return fModul;
}

// Applies the Dark column of every fixed value, TipTitleBAR included. A title bar style read from
// a file just before is therefore overwritten by 0.
void TDesignObj::SetDark() {
    for (const TDesignFixedValue& value : DesignFixedValues)
        setNumber(*this, value.Field, value.Dark);
    for (QString TDesignObj::*name : DesignFontNameFields)
        this->*name = DesignDefaultFontName;
}

// Rows whose Light value is absent keep their current value: after SetDark, SetLight leaves the
// dark view colours in place.
void TDesignObj::SetLight() {
    for (const TDesignFixedValue& value : DesignFixedValues) {
        if (value.Light)
            setNumber(*this, value.Field, *value.Light);
    }
    for (QString TDesignObj::*name : DesignFontNameFields)
        this->*name = DesignDefaultFontName;
}

// "Cfg_User" takes no suffix; the three integers default to 0 and the bitmap to "?".
void TDesignObj::readDesignState(const KeldIniFile& ini, const QString& section,
                                 const QString& suffix, const QString& bitmapKey) {
    Cfg_sUser = ini.readString(section, QStringLiteral("Cfg_User"), QString());
    ABO_Invisible = readInteger(ini, section, QStringLiteral("ABO_Invisible_") + suffix, 0);
    BOriz = readInteger(ini, section, QStringLiteral("BOriz_") + suffix, 0);
    BVert = readInteger(ini, section, QStringLiteral("BVert_") + suffix, 0);
    sBMP = ini.readString(section, bitmapKey, noBitmap);
}

// Numeric defaults come from the built-in value when builtinDefaults is set and the key has one,
// and from the file rule otherwise. The SameAs, DarkenBy5 and ContrastShade rules read another
// field of this profile as it stands at that moment. That source field therefore carries the
// file's value only if DesignReadKeys lists it earlier; otherwise it still holds the value from
// before the read.
void TDesignObj::readProfileKeys(const KeldIniFile& ini, const QString& section,
                                 const QString& suffix, TKeldModuleKind kind,
                                 bool builtinDefaults) {
    for (const TDesignReadKey& key : DesignReadKeys) {
        const QString name = DesignKeyName(key.Family, key.Form, suffix);
        if (auto text = std::get_if<QString TDesignObj::*>(&key.Field)) {
            // Font names fall back to the default name and are cut to DesignFontNameLength
            // characters.
            this->*(*text) =
                ini.readString(section, name, DesignDefaultFontName).left(DesignFontNameLength);
            continue;
        }
        const TDesignDefault& rule = key.FileDefault;
        qint32 defaultValue = 0;
        if (builtinDefaults && key.BuiltinDefault) {
            defaultValue = *key.BuiltinDefault;
        } else {
            switch (rule.Rule) {
            case TDesignDefaultRule::Fixed:
                defaultValue = byKind(kind, rule.Liste, rule.Other);
                break;
            case TDesignDefaultRule::SameAs:
                defaultValue = qint32(this->*rule.From);
                break;
            case TDesignDefaultRule::DarkenBy5:
                defaultValue = qint32(DarkenColor(this->*rule.From, 5));
                break;
            case TDesignDefaultRule::ContrastShade:
                defaultValue = qint32(ContrastShade(this->*rule.From, 20, 2));
                break;
            }
        }
        // The key's text wins over defaultValue whenever ParseDesignInteger accepts it.
        setNumber(*this, key.Field, readInteger(ini, section, name, defaultValue));
    }
}

// Makes both tab faces flat by copying the start colours over the end colours, whatever the file
// held for the ends.
void TDesignObj::equaliseTabEnds() {
    EndTabColor = StartTabColor;
    EndTabInactivColor = StartTabInactivColor;
}

void TDesignObj::SetCustom(TKeldModuleKind Kind, int aTip, bool IsDesignState) {
    KeldIniFile preset{QString()}; // in memory only: no file by that name is read or written
    // The profile's current TipDesign fills the preset's TIPDESIGN line. For example, aTip 12 asks
    // for preset 10, which is out of range, so the preset holds only that one line and every other
    // key takes its default.
    for (const auto& [key, value] : DesignPresetValues(aTip - 2, TipDesign))
        preset.writeString(DesignSection, key, value);
    // For ApplicationKind 5 this is "BMP_DATERAC". For kind 0 it is "BMP_DATESERV", which no
    // preset line has, so sBMP falls back to "?".
    const QString bitmapKey =
        QStringLiteral("BMP_") + presetSuffix + ApplicationKindBitmapSuffix(ApplicationKind);
    if (!IsDesignState) {
        // The flag belongs to the module kind, not to the preset.
        const TDesignObj* entry = designObjOf(Kind);
        // Written after the preset's own lines and before readDesignState, so the value read back
        // is the kind's own ABO_Invisible. When no DesignObjs entry exists, this profile's value
        // is used instead.
        preset.writeString(DesignSection, QStringLiteral("ABO_Invisible_") + presetSuffix,
                           DesignIntegerText((entry ? entry : this)->ABO_Invisible));
        Cfg_UserID = 0;
        readDesignState(preset, DesignSection, presetSuffix, bitmapKey);
    }
    TipDesign = readInteger(preset, DesignSection, QStringLiteral("TIPDESIGN_") + presetSuffix,
                            byKind(Kind, 4, 3));
    TipTitleBAR = readInteger(preset, DesignSection, QStringLiteral("TITLEBAR_") + presetSuffix,
                              byKind(Kind, 1, 0));
    // Built-in defaults apply here, so a key the preset lacks does not depend on the profile's
    // earlier colours.
    readProfileKeys(preset, DesignSection, presetSuffix, Kind, true);
}

TDesignKeyNaming TDesignObj::designNaming(TKeldModuleKind Kind, const QString& DesignName) {
    // Cleared so that the letter follows the current ApplicationKind; "DesignNew.ini" gets no
    // letter at all.
    fModul = notWorkedOut;
    const bool designNew = IsDesignNewFile(DesignName);
    return DesignKeyNaming(Kind, DesignName, DesignPath, designNew ? QString() : Modul());
}

void TDesignObj::ReadDesignValues(TKeldModuleKind Kind, const QString& DesignName) {
    const TDesignKeyNaming naming = designNaming(Kind, DesignName);
    KeldIniFile ini(naming.FilePath);
    IniFileInUse inUse(*this, ini);
    Cfg_UserID = 0;
    readDesignState(ini, naming.Section, naming.KeySuffix, naming.BitmapKey);
    // For "DesignNew.ini" the key is not read, so TipDesign stays as the caller left it. For
    // example, SetDesignValues(2, k, "") keeps 2 and reads every key.
    if (naming.ReadsTipDesign) {
        TipDesign = readInteger(ini, naming.Section,
                                QStringLiteral("TIPDESIGN_") + naming.KeySuffix, missingTipDesign);
        if (TipDesign == missingTipDesign) {
            NewEntry = true;
            TipDesign = byKind(Kind, 5, 3);
        }
    }
    TipTitleBAR = readInteger(ini, naming.Section, QStringLiteral("TITLEBAR_") + naming.KeySuffix,
                              byKind(Kind, 1, 0));
    // Values 0, 1 and 3 to 13 choose a built-in profile; 2 and any other value, such as 14 or -1
    // from a file, read every key with the file rules.
    if (TipDesign == 0)
        SetDark();
    else if (TipDesign == 1)
        SetLight();
    else if (TipDesign >= 3 && TipDesign <= 13)
        SetCustom(Kind, TipDesign, false);
    else
        readProfileKeys(ini, naming.Section, naming.KeySuffix, Kind, false);
    equaliseTabEnds();
}

void TDesignObj::WriteDesignValues(TKeldModuleKind Kind, const QString& DesignName) {
    const TDesignKeyNaming naming = designNaming(Kind, DesignName);
    KeldIniFile ini(naming.FilePath);
    IniFileInUse inUse(*this, ini);
    const QString& section = naming.Section;
    const QString& suffix = naming.KeySuffix;
    // Keys are written before the end tab colours are equalised, so the file gets the ends the
    // profile held before this call.
    try {
        ini.writeString(section, QStringLiteral("Cfg_User"), DesignIniText(Cfg_sUser));
        ini.writeString(section, QStringLiteral("ABO_Invisible_") + suffix,
                        DesignIntegerText(ABO_Invisible));
        ini.writeString(section, QStringLiteral("BOriz_") + suffix, DesignIntegerText(BOriz));
        ini.writeString(section, QStringLiteral("BVert_") + suffix, DesignIntegerText(BVert));
        ini.writeString(section, naming.BitmapKey, DesignIniText(sBMP));
        ini.writeString(section, QStringLiteral("TIPDESIGN_") + suffix,
                        DesignIntegerText(TipDesign));
        // For any other TipDesign, only the state and TipDesign are written; the profile is
        // rebuilt from them on the next read.
        if (TipDesign == 2) {
            for (const TDesignWriteKey& key : DesignWriteKeys)
                ini.writeString(section, DesignKeyName(key.Family, key.Form, suffix),
                                fieldText(*this, key.Field));
        }
    } catch (...) {
        // What was written so far is kept; the error, not a failed save, reaches the caller.
        try {
            // A failing save is swallowed so that the original error is the one rethrown.
            ini.save();
        } catch (...) {
        }
        throw;
    }
    equaliseTabEnds();
    ini.save();
}

void TDesignObj::SetDesignValues(int aTip, TKeldModuleKind Kind, const QString& aCustomDesign) {
    // Set before the dispatch, so SetCustom's preset carries aTip as its TIPDESIGN. A value
    // outside 0 to 13 changes only TipDesign.
    TipDesign = aTip;
    const QString designName = aCustomDesign.isEmpty() ? DesignNewFileName : aCustomDesign;
    if (aTip == 0)
        SetDark();
    else if (aTip == 1)
        SetLight();
    else if (aTip == 2)
        ReadDesignValues(Kind, designName);
    else if (aTip >= 3 && aTip <= 13)
        SetCustom(Kind, aTip, false);
}
