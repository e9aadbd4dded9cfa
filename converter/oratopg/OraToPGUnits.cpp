/*
 * Splits a parsed file's top-level statements into units and builds a document for each.
 * OraToPGUnitsOf walks the document element's children by index, making a unit for each named
 * package body or header and merging each run of other statements into one unit. OraToPGUnitTree
 * copies a unit's index range into a new document. OraToPGUnitTreeTaken instead strips the other
 * ranges from the original and moves it out.
 */
#include "OraToPGUnits.h"

#include "OraToPGHelpers.h"

using namespace Qt::StringLiterals;

namespace {

// The package's name without its schema: the last part of a dotted name, quotes kept.
QString lastNamePart(const QString& dotted) {
    // Dots inside double quotes do not split: scott."My.Pkg" gives "My.Pkg", and hr.emp_pkg gives
    // emp_pkg.
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < dotted.size(); ++i) {
        if (dotted[i] == u'"')
            quoted = !quoted;
        else if (dotted[i] == u'.' && !quoted)
            start = i + 1;
    }
    return dotted.mid(start).trimmed();
}

} // namespace

QString OraToPGUnit::packageKey() const {
    // For example, emp_pkg and Emp_Pkg both give EMP_PKG, while "Emp_Pkg" stays as written.
    return package.startsWith(u'"') ? package : package.toUpper();
}

QList<OraToPGUnit> OraToPGUnitsOf(const pugi::xml_document& tree) {
    QList<OraToPGUnit> units;
    int index = 0;
    // Every child counts towards the index, element or not, as OraToPGUnitTree and
    // OraToPGUnitTreeTaken count children the same way.
    for (const pugi::xml_node statement : tree.document_element().children()) {
        OraToPGUnit unit;
        unit.first = index++;
        unit.count = 1;
        if (statement.type() == pugi::node_element &&
            GetAttr(statement, "type") == u"sstplsql_createpackage"_s) {
            pugi::xml_node package = statement.child("create_package_body_statement");
            unit.kind = OraToPGUnit::Kind::PackageBody;
            // A statement with a body child is a body, otherwise a header. With neither child, or
            // no name, it falls through to the statements case below.
            if (!package) {
                package = statement.child("create_package_statement");
                unit.kind = OraToPGUnit::Kind::PackageHeader;
            }
            unit.package = lastNamePart(FullNameText(package.child("package_name")));
            if (package && !unit.package.isEmpty()) {
                units.append(unit);
                continue;
            }
        }
        unit.kind = OraToPGUnit::Kind::Statements;
        unit.package.clear();
        // Neighbouring statements merge: children stmt, stmt, body, stmt give units (first 0,
        // count 2), (2, 1) and (3, 1).
        if (!units.isEmpty() && units.last().kind == OraToPGUnit::Kind::Statements)
            ++units.last().count;
        else
            units.append(unit);
    }
    return units;
}

pugi::xml_document OraToPGUnitTree(const pugi::xml_document& tree, const OraToPGUnit& unit) {
    pugi::xml_document part;
    const pugi::xml_node source = tree.document_element();
    pugi::xml_node root = part.append_child(source.name());
    for (const pugi::xml_attribute attribute : source.attributes())
        root.append_copy(attribute);
    int index = 0;
    for (const pugi::xml_node statement : source.children()) {
        if (index >= unit.first && index < unit.first + unit.count)
            root.append_copy(statement);
        ++index;
    }
    return part;
}

pugi::xml_document OraToPGUnitTreeTaken(pugi::xml_document& tree, const OraToPGUnit& unit) {
    pugi::xml_node root = tree.document_element();
    int index = 0;
    for (pugi::xml_node statement = root.first_child(); statement;) {
        // The next sibling is taken before removal, which detaches the current node from its
        // siblings.
        const pugi::xml_node next = statement.next_sibling();
        if (index < unit.first || index >= unit.first + unit.count)
            root.remove_child(statement);
        statement = next;
        ++index;
    }
    return std::move(tree);
}
