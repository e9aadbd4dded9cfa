#pragma once

// The names the converter treats by name rather than by what the catalogue says of them, in one
// table with the reason each is there. Names are matched whole, ignoring case: a routine whose name
// merely contains one of them (PKG_GLOBALS_GETUSERID_OLD, XPKG_GLOBALS_GETUSERID) is an ordinary
// routine and is converted as any other.

#include <QLatin1String>
#include <QString>
#include <optional>

namespace OraToPGKnownRoutines {

// What the converter does differently for a known name.
enum class TTreatment {
    // The called name is never looked up in the catalogue, so that a catalogue row of that name
    // cannot turn it into a call of a converted routine. STRING_AGG is PostgreSQL's aggregate and
    // STRAGG3200 the suite's Oracle aggregate written as it (both get their "," separator from
    // the call translation); NR1 and NR2 are the names the suite's queries give their counter
    // columns.
    NotLookedUp,
    // A getter of the session's working values, written by hand in Oracle (the catalogue knows no
    // package variable behind it): a call without arguments reads the session setting
    // package + "." + Variable inline, as a number, in place of calling the function.
    SessionGetter,
    // Its PostgreSQL function takes the second argument as character varying, which the callers
    // pass as numbers and PostgreSQL does not convert for a function call: the argument is cast.
    TextSecondArgument,
    // It returns the values of the constants' catalogue, which are texts: an integer literal
    // compared with its result is quoted, and a NUMERIC local assigned its result is declared
    // character varying instead.
    TextConstants,
};

struct TKnownName {
    // The called name (NotLookedUp) or the PostgreSQL function's name, in upper case.
    QLatin1String Name;
    TTreatment Treatment;
    // SessionGetter: the package and the variable whose setting the getter reads.
    QLatin1String Package = {};
    QLatin1String Variable = {};
};

inline constexpr TKnownName kKnownNames[] = {
    {QLatin1String("STRING_AGG"), TTreatment::NotLookedUp},
    {QLatin1String("STRAGG3200"), TTreatment::NotLookedUp},
    {QLatin1String("NR1"), TTreatment::NotLookedUp},
    {QLatin1String("NR2"), TTreatment::NotLookedUp},
    {QLatin1String("PKG_GLOBALS_GETANLUCRU"), TTreatment::SessionGetter,
     QLatin1String("PKG_GLOBALS"), QLatin1String("ANLUCRU")},
    {QLatin1String("PKG_GLOBALS_GETLUNALUCRU"), TTreatment::SessionGetter,
     QLatin1String("PKG_GLOBALS"), QLatin1String("LUNALUCRU")},
    {QLatin1String("PKG_GLOBALS_GETUSERID"), TTreatment::SessionGetter,
     QLatin1String("PKG_GLOBALS"), QLatin1String("USERID")},
    {QLatin1String("PKG_GLOBALS_GETSUBUNITATE"), TTreatment::SessionGetter,
     QLatin1String("PKG_GLOBALS"), QLatin1String("SUBUNITATE")},
    {QLatin1String("PKG_CARNETEDOC_GETMACHETACURENTA"), TTreatment::SessionGetter,
     QLatin1String("PKG_CARNETEDOC"), QLatin1String("MACHETACURENTA")},
    {QLatin1String("PKG_CARNETEDOC_SOLVENUMARDOC"), TTreatment::TextSecondArgument},
    {QLatin1String("PKG_CATEGCONST_GETVALCONSTANTA"), TTreatment::TextConstants},
};

// The entry for `name`, matched whole ignoring case, when it has the treatment `treatment`.
inline const TKnownName* findKnownName(const QString& name, TTreatment treatment) {
    for (const TKnownName& known : kKnownNames)
        if (known.Treatment == treatment && name.compare(known.Name, Qt::CaseInsensitive) == 0)
            return &known;
    return nullptr;
}

// Whether the called name `name` is one the catalogue is never asked about.
inline bool isNotLookedUp(const QString& name) {
    return findKnownName(name, TTreatment::NotLookedUp) != nullptr;
}

// Whether the PostgreSQL function `pgName` takes its second argument as character varying.
inline bool takesTextSecondArgument(const QString& pgName) {
    return findKnownName(pgName, TTreatment::TextSecondArgument) != nullptr;
}

// The session getter the PostgreSQL function `pgName` is, if it is one.
inline const TKnownName* sessionGetter(const QString& pgName) {
    return findKnownName(pgName, TTreatment::SessionGetter);
}

// The start of the translated call of the constants' function, "SELECT <function>.KEP_RESULT":
// a PostgreSQL text holding it reads a constant, which is text.
inline QString textConstantsRead() {
    for (const TKnownName& known : kKnownNames)
        if (known.Treatment == TTreatment::TextConstants)
            return QStringLiteral("SELECT ") + known.Name + QStringLiteral(".KEP_RESULT");
    return {};
}

} // namespace OraToPGKnownRoutines
