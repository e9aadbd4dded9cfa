#pragma once

#include <QString>

// The pair of texts every translating operation of the converter returns: the construct written
// again in Oracle syntax (echoed into the Oracle output only) and its PostgreSQL translation, the
// product. An empty result has both texts empty.
struct TStringResult {
    QString Ora;
    QString PG;

    bool IsEmpty() const { return Ora.isEmpty() && PG.isEmpty(); }
    bool operator==(const TStringResult&) const = default;
};
