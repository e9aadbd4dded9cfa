#pragma once

#include <QList>
#include <QString>

// An aggregate restricted to the rows ranked first or last in its group, as Oracle writes
// MAX(sal) KEEP (DENSE_RANK FIRST ORDER BY hired): the aggregate over every row tied on the
// first (or last) ORDER BY key, one value per group. PostgreSQL reads it from a sub-query over
// the group's values gathered into arrays (the aggregates of the enclosing query), ranked by
// dense_rank(), the aggregate taken over the rows of rank 1.
namespace OraToPGKeepAggregate {

// One ORDER BY key: its PostgreSQL text, descending or not, and where NULLs sort ("FIRST",
// "LAST", or empty for the default: NULLs sort high, last ascending and first descending).
struct TKey {
    QString Text;
    bool Descending = false;
    QString Nulls;
};

// The PostgreSQL text of `function`([DISTINCT] `argument`) KEEP (DENSE_RANK FIRST|LAST ORDER BY
// `keys`); `argument` "*" for COUNT(*).
QString text(const QString& function, bool distinct, const QString& argument,
             const QList<TKey>& keys, bool last);

} // namespace OraToPGKeepAggregate
