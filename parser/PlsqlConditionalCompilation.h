#pragma once

#include <QStringList>
#include <optional>

// The database release conditional compilation is resolved for.
inline constexpr int PlsqlAssumedVersion = 19;
inline constexpr int PlsqlAssumedRelease = 0;

// Works out the condition of an $IF or $ELSIF, given as its tokens' texts in upper case: TRUE,
// FALSE, NULL, numbers, NOT, AND, OR, parentheses, the comparisons = != <> < <= > >=, IS [NOT]
// NULL, DBMS_DB_VERSION.VERSION / RELEASE / VER_LE_n[_m] (for PlsqlAssumedVersion) and $$name
// (never set: NULL). The result is empty (NULL) when the condition is NULL or holds anything
// else.
std::optional<bool> EvaluatePlsqlCondition(const QStringList& tokens);
