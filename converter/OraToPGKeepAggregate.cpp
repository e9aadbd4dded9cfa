/*
 * Builds the PostgreSQL text of an Oracle KEEP aggregate. The argument and each ORDER BY key are
 * gathered into arrays, and the arrays are unnested side by side as columns v, k1, k2 and so on.
 * The rows are ranked with dense_rank() over the keys, and `function` is applied to the rows of
 * rank 1. LAST is read as FIRST with every key's direction and NULL placement reversed.
 */
#include "OraToPGKeepAggregate.h"

#include <QStringList>

namespace OraToPGKeepAggregate {

QString text(const QString& function, bool distinct, const QString& argument,
             const QList<TKey>& keys, bool last) {
    // For "*" no value array is gathered, so COUNT(*) counts the rank-1 rows themselves and the
    // columns start at k1.
    const bool star = argument.trimmed() == u"*";
    QStringList arrays, columns, order;
    if (!star) {
        arrays << QStringLiteral("array_agg(") + argument + ")";
        columns << QStringLiteral("v");
    }
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const TKey& key = keys[i];
        const QString column = QStringLiteral("k") + QString::number(i + 1);
        arrays << QStringLiteral("array_agg(") + key.Text + ")";
        columns << column;
        // NULLs sort high unless the key says otherwise; the last rows are the first of the
        // reversed order.
        bool nullsFirst = key.Nulls.isEmpty()
                              ? key.Descending
                              : key.Nulls.compare(u"FIRST", Qt::CaseInsensitive) == 0;
        bool descending = key.Descending;
        // Example: an ascending key with no NULLS clause gives "kep_u.k1 ASC NULLS LAST" for
        // FIRST, and "kep_u.k1 DESC NULLS FIRST" for LAST.
        if (last) {
            descending = !descending;
            nullsFirst = !nullsFirst;
        }
        order << QStringLiteral("kep_u.") + column + (descending ? " DESC" : " ASC") +
                     (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
    }
    const QString value = star       ? QStringLiteral("*")
                          : distinct ? QStringLiteral("DISTINCT kep_keep.v")
                                     : QStringLiteral("kep_keep.v");
    // unnest with several arrays pairs their elements by position. dense_rank gives rank 1 to
    // every row tied on the keys, so ties all reach the aggregate.
    return QStringLiteral("(SELECT ") + function + "(" + value + ") FROM (SELECT kep_u.*, " +
           "dense_rank() OVER (ORDER BY " + order.join(QStringLiteral(", ")) +
           ") AS kep_rank FROM unnest(" + arrays.join(QStringLiteral(", ")) + ") AS kep_u(" +
           columns.join(QStringLiteral(", ")) + ")) kep_keep WHERE kep_keep.kep_rank = 1)";
}

} // namespace OraToPGKeepAggregate
