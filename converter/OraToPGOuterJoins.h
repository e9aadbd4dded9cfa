#pragma once

#include <QList>
#include <QString>
#include <pugixml.hpp>

// Oracle's outer-join marker: a WHERE whose conditions mark the columns of a table with (+)
// outer-joins that table. PostgreSQL reads the same rows from ANSI joins: every FROM entry
// without a marked column comes first (CROSS JOIN keeps the comma's meaning, the other conditions
// stay in the WHERE), then each outer-joined entry as LEFT JOIN, after the entries its conditions
// read, with every top-level condition marking it, filters such as b.x(+) = 5 included, as its
// ON. An outer-joined entry read by another one's conditions is joined before it (chains).
//
// A marker that no join can render leaves the query as written, with a marker line: a marked
// column without its table, columns of two tables marked in one condition, a marker under an OR,
// a condition mixing a marked part with an unmarked one, two entries outer-joined to each other,
// an outer-joined entry without another entry before it, and markers beside ANSI joins or in a
// hierarchical query.
struct TOuterJoinPlan {
    struct TEntry {
        pugi::xml_node Reference; // the "table_reference"
        QList<pugi::xml_node> On; // its ON conditions, for an outer-joined entry
        bool Outer = false;
    };

    // Whether the WHERE marks outer joins; when it does, either Entries is the join order or
    // Failure says why there is none.
    bool Marked = false;
    QList<TEntry> Entries;
    // The FROM entries as written.
    QList<pugi::xml_node> Written;
    // The top-level conditions of the WHERE that moved into an ON.
    QList<pugi::xml_node> Moved;
    QString Failure;

    bool active() const { return Marked && Failure.isEmpty(); }
    // Whether the join order differs from the FROM's.
    bool reordered() const;
};

namespace OraToPGOuterJoins {

// The joins the (+) markers of the "query_specification" `query` ask for.
TOuterJoinPlan plan(const pugi::xml_node& query);

// `text` (PostgreSQL) without the markers (+) after names, outside quoted texts.
QString withoutMarkers(const QString& text);

// The marker line of a query whose (+) could not be rendered.
QString failureMarker(const QString& reason);

// The name a FROM entry is read by: its alias, else its table's name; empty for neither.
QString exposedName(const pugi::xml_node& reference);

} // namespace OraToPGOuterJoins
