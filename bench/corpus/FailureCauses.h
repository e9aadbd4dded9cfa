#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// The cause of a failure with what differs between like failures masked, so that they count
// together: quoted names and texts become ? (quotes dropped, so that a name PostgreSQL quotes
// and one it does not count together; a quoted piece without letters or digits, such as
// the token of a syntax error, stays), as do dotted names and a missing type's name unless it is
// one of Oracle's built-in types (raw, blob, ...); a routine's name and arguments in
// "function f(integer) does not exist" become "f(...)", numbers become "N". Only the first line
// of the message is kept (PostgreSQL's detail and hint lines follow it).
QString MaskedFailureCause(const QString& message);

// Counts failures by their masked cause.
class FailureCauses {
public:
    void add(const QString& message) { ++m_counts[MaskedFailureCause(message)]; }
    int total() const;
    // The `count` most frequent causes with their counts, most frequent first; causes of equal
    // count in alphabetical order.
    QList<QPair<QString, int>> top(int count) const;

private:
    QHash<QString, int> m_counts;
};
