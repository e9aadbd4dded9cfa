#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <pugixml.hpp>

class OraToPGWalkState;

// The attributes of cursors read as values: c%FOUND, c%NOTFOUND, c%ROWCOUNT, c%ISOPEN of a declared
// cursor or cursor variable, and SQL%FOUND, SQL%NOTFOUND, SQL%ROWCOUNT of the last data change.
//
// PostgreSQL keeps one FOUND per function, changed by every statement, and no count of the rows a
// cursor gave: a routine reading a cursor's attributes gets locals of its own for them
// (kep_<cursor>_found, _rowcount, _isopen), set right after each OPEN, FETCH and CLOSE of that
// cursor. Before the first FETCH %FOUND and %NOTFOUND are NULL, as in Oracle. The SQL attributes
// read kep_sql_rowcount, taken with GET DIAGNOSTICS after every data change, SELECT INTO and
// EXECUTE IMMEDIATE of a routine that reads them (EXECUTE leaves FOUND as it was).
class OraToPGCursorAttributes {
public:
    explicit OraToPGCursorAttributes(OraToPGWalkState& state);

    // The PostgreSQL value of the name `name` when it is a cursor attribute ("c%NOTFOUND"); the
    // locals it reads are declared in the routine being walked.
    static std::optional<QString> translate(const QString& name, OraToPGWalkState& state);
    // Whether the "full_name" element `name` is SQL%ROWCOUNT compared "= 0", which reads as
    // NOT FOUND right after the data change and needs no count.
    static bool isRowCountZeroTest(const pugi::xml_node& name);

    // The statements keeping the attributes of `cursor` after its OPEN (also OPEN FOR), FETCH
    // and CLOSE at `statement`; none when the routine holding it reads none of them.
    QStringList afterOpen(const pugi::xml_node& statement, const QString& cursor);
    QStringList afterFetch(const pugi::xml_node& statement, const QString& cursor);
    QStringList afterClose(const pugi::xml_node& statement, const QString& cursor);
    // The same after a FETCH ... BULK COLLECT that read `count` rows (an expression) and found
    // rows when `found` (an expression) holds.
    QStringList afterBulkFetch(const pugi::xml_node& statement, const QString& cursor,
                               const QString& count, const QString& found);
    // The statement keeping the SQL attributes after the statement `statement` of the kind
    // `kind`; none when that kind changes no rows or the routine holding it reads none of them.
    QStringList afterStatement(const pugi::xml_node& statement, const QString& kind);

private:
    // Scans the routine holding `statement` once for the attributes it reads.
    void scan(const pugi::xml_node& statement);
    bool tracks(const pugi::xml_node& statement, const QString& cursor);

    OraToPGWalkState& m_state;
    pugi::xml_node m_routine;
    QSet<QString> m_cursors; // upper-case names of the cursors whose attributes are read
    bool m_sql = false;      // whether SQL%ROWCOUNT, %FOUND or %NOTFOUND is read
};
