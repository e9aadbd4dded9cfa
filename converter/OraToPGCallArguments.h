#pragma once

#include "OraToPGCatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <pugixml.hpp>

// The arguments of a call of a routine whose Oracle parameters are known, arranged for its
// PostgreSQL function: which overload the call reaches, the argument list in PostgreSQL, and the
// arguments a procedure hands back.
//
// A function takes NULL first for its result (KEP_Result). An argument Oracle passes by name
// (p => v) is passed by name in PostgreSQL too; a parameter the call leaves out is left out when
// it has a default, which the generated function declares, and arguments after it go by name; one
// without a default (a call Oracle refuses) gets NULL, as calls did before parameters were known.
// An OUT parameter starts as NULL in the routine whatever the caller holds, so its argument is
// passed as NULL; an IN OUT one passes the caller's value. The filler FakeParam gets NULL.
namespace OraToPGCallArguments {

// One argument as written in the call: its parameter name when passed by name, its PostgreSQL
// text, and its value's element (the target an OUT argument is assigned to).
struct TArgument {
    QString Name;
    QString PG;
    pugi::xml_node Value;
};

// The call arranged: the text between the parentheses of the PostgreSQL call, and for every
// argument of an OUT or IN OUT parameter the column of the function's result that holds the
// value handed back, with the argument's element.
struct TArranged {
    QString Arguments;
    QStringList OutputColumns;
    QList<pugi::xml_node> OutputTargets;
};

// Whether `routine` takes the arguments `arguments`: no more positional ones than parameters,
// names it declares, no parameter given twice, and every parameter left out has a default.
bool accepts(const TCatalogueMatch& routine, const QList<TArgument>& arguments);

// The overload of `overloads` the call with `arguments` reaches: the first that accepts them,
// preferring one whose every parameter the call gives. Null when none does.
const TCatalogueMatch* chooseOverload(const QList<TCatalogueMatch>& overloads,
                                      const QList<TArgument>& arguments);

// The call of `routine` (whose parameters are known) with `arguments`; nothing when an argument
// names no parameter of the routine or a parameter twice, or there are more arguments than
// parameters.
std::optional<TArranged> arrange(const TCatalogueMatch& routine, const QList<TArgument>& arguments);

} // namespace OraToPGCallArguments
