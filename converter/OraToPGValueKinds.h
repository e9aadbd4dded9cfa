#pragma once

#include "OraToPGTypeNames.h"

#include <pugixml.hpp>

class OraToPGPackageVariables;
class OraToPGWalkState;

// The kind of value an expression element of the parse tree gives, read from what declares it:
// the type of a variable or parameter of the routines being walked, of a package variable, of a
// literal, of a CAST, of the built-in function called, of a collection's element and methods,
// and what the operators make of their
// operands (a date minus a date is a number of days, a date plus a number a date). Unknown where
// nothing declares it: a column, a record's field, a routine's result. The translation chooses
// by it how a date computes and how a number or a date becomes text.
class OraToPGValueKinds {
public:
    using TValueKind = OraToPGTypeNames::TValueKind;

    OraToPGValueKinds(const OraToPGWalkState& state, OraToPGPackageVariables& variables);

    // The kind of value of the expression element `node` (one carrying "expr_type").
    TValueKind kindOf(const pugi::xml_node& node) const;

private:
    TValueKind kindOfName(const pugi::xml_node& node) const;
    TValueKind kindOfCall(const pugi::xml_node& node) const;
    TValueKind kindOfArithmetic(const pugi::xml_node& node) const;
    // The kind of `name` called as a collection's method ("x.COUNT") or, `indexed`, as an
    // element of a collection variable ("x" of x(i)); Unknown for any other name.
    TValueKind kindOfCollectionUse(const QString& name, bool indexed) const;
    // The first kind the elements of `nodes` give that is not Unknown.
    TValueKind firstKnown(const QList<pugi::xml_node>& nodes) const;

    const OraToPGWalkState& m_state;
    OraToPGPackageVariables& m_variables;
};
