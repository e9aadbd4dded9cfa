#pragma once

#include "OraToPGHelpers.h"

#include <QList>
#include <QString>
#include <pugixml.hpp>

class OraToPGExpressionTranslator;

// Row-number bounds: ROWNUM <= n, ROWNUM < n, ... in the top-level AND chain of a WHERE become
// the LIMIT of a SELECT, or for UPDATE and DELETE a choice of rows by ctid. Oracle numbers a row
// only once it passed the condition, so a bound that would skip the first row lets none through.
// A ROWNUM without such a rendering keeps its Oracle text and is marked by a line "--<ROWNUM>"
// after the query.
class OraToPGRowLimits {
public:
    explicit OraToPGRowLimits(OraToPGExpressionTranslator& expressions);

    // The WHERE `condition` of the SELECT `query`: its row-number bounds go to `bounds` and the
    // LIMIT they make to `limit`, and the PostgreSQL text leaves them out, unless the query
    // combines its rows (grouping, DISTINCT, aggregates), where they stay in the condition. The
    // PostgreSQL text leaves out the top-level conditions `moved` too (the ON of outer joins).
    TStringResult translateLimitedWhere(const pugi::xml_node& query,
                                        const pugi::xml_node& condition, QString& limit,
                                        QList<pugi::xml_node>& bounds,
                                        const QList<pugi::xml_node>& moved = {});
    // The WHERE lines of an UPDATE or DELETE of `target` (table and alias, PostgreSQL text): with
    // row-number bounds in the top-level AND chain of a named target the rows are picked by
    // ctid in a sub-query over the target, which carries the rest of the condition and the
    // LIMIT.
    TStringResult dataChangeWhere(const pugi::xml_node& condition, const QString& target,
                                  bool namedTarget);

private:
    // A condition split at its top-level ANDs into `conjuncts`: the Oracle text of all of them,
    // the PostgreSQL text of those not in `bounds` (the row-number bounds, which become a
    // LIMIT), joined by AND; the PostgreSQL text is empty when the bounds were all of it.
    TStringResult translateWithoutBounds(const QList<pugi::xml_node>& conjuncts,
                                         const QList<pugi::xml_node>& bounds);

    OraToPGExpressionTranslator& m_expressions;
};
