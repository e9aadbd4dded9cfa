#pragma once

#include <QString>

// Oracle's dictionary views read from PostgreSQL's catalogue. Each view becomes a sub-query over
// information_schema or pg_catalog giving the view's columns as Oracle gives them: names of
// tables, columns, sequences and objects in upper case, owners as the upper-case name of the
// schema, NULLABLE as Y or N. Conditions written on those columns (table_name = 'EMP') then find
// the rows Oracle finds. The USER_ views read the schema of the firm (the session setting
// PKG_GLOBALS.FIRMANAME), or the current schema when the session has none; the ALL_ and DBA_
// views read every schema. Read here: TABLES, TAB_COLUMNS, TAB_COLS, SEQUENCES, OBJECTS, INDEXES,
// CONSTRAINTS, TRIGGERS and VIEWS; any other dictionary view is left to the catalogue as named.
namespace OraToPGDictionaryViews {

// The sub-query (in parentheses) standing for the dictionary view `table` (as written, possibly
// with the schema SYS); empty when `table` is no dictionary view read here.
QString subquery(const QString& table);

} // namespace OraToPGDictionaryViews
