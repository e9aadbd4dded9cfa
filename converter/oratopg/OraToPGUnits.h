#pragma once

#include <QList>
#include <QString>
#include <pugixml.hpp>

// The parts of a parsed source file that oratopg converts one at a time: each package header and
// body on its own (a package is converted from its two parts, wherever they lie), and each run of
// other top-level statements together.
struct OraToPGUnit {
    enum class Kind { Statements, PackageHeader, PackageBody };

    Kind kind = Kind::Statements;
    // The package as declared, without its schema and quotes; empty for statements.
    QString package;
    // The unit's statements: `count` children of the tree's document element from `first`.
    int first = 0;
    int count = 0;

    // The name packages are paired by: a quoted name as written, another one in upper case, as
    // Oracle reads them.
    QString packageKey() const;
};

// The units of `tree`, in source order.
QList<OraToPGUnit> OraToPGUnitsOf(const pugi::xml_document& tree);

// A document of the unit's statements alone, under a copy of `tree`'s document element.
pugi::xml_document OraToPGUnitTree(const pugi::xml_document& tree, const OraToPGUnit& unit);
// The same document made of `tree` itself, without copying: the other units' statements are
// removed from it and it is moved out, left empty.
pugi::xml_document OraToPGUnitTreeTaken(pugi::xml_document& tree, const OraToPGUnit& unit);
