/*
 * Translates references to Oracle data-dictionary views into parenthesised PostgreSQL subqueries
 * over information_schema and the pg_catalog tables. subquery normalises the name, decides whether
 * it is a USER_ view and dispatches to one builder per supported view. Each builder leads its
 * SELECT list with an owner column, which is left out for USER_ views, and ends its WHERE with a
 * schema filter. The filter limits USER_ views to the schema named by the PKG_GLOBALS.FIRMANAME
 * setting, or to current_schema() when that setting is unset or empty. A name that is not
 * recognised yields an empty string.
 */
#include "OraToPGDictionaryViews.h"

#include <QStringList>

namespace {

// The schema of the USER_ views, compared in upper case.
const QString kOwnSchema = QStringLiteral("upper(coalesce(nullif(current_setting('PKG_GLOBALS."
                                          "FIRMANAME', true), ''), current_schema()))");

// The filter on the schema column `column`: the own schema for a USER_ view, none otherwise.
QString schemaFilter(bool own, const QString& column) {
    // For ALL_ and DBA_ views the filter is the literal "true", so a WHERE that ends with "AND
    // true" keeps every schema.
    return own ? QStringLiteral("upper(") + column + ") = " + kOwnSchema : QStringLiteral("true");
}

// Oracle's name of a column type information_schema writes in its words.
const QString kOracleType = QStringLiteral(
    "CASE data_type WHEN 'character varying' THEN 'VARCHAR2' WHEN 'numeric' THEN 'NUMBER' "
    "WHEN 'integer' THEN 'NUMBER' WHEN 'bigint' THEN 'NUMBER' WHEN 'smallint' THEN 'NUMBER' "
    "WHEN 'timestamp without time zone' THEN 'DATE' WHEN 'text' THEN 'CLOB' "
    "WHEN 'character' THEN 'CHAR' WHEN 'bytea' THEN 'BLOB' ELSE upper(data_type) END");

// The owner column of an ALL_ or DBA_ view (the USER_ views have none): the upper-case name of
// the schema column `column`, named `name`, followed by a comma.
QString ownerColumn(bool own, const QString& column, const QString& name) {
    // The trailing ", " lets the result sit directly before the next column. For example,
    // ownerColumn(false, "table_schema", "owner") gives "upper(table_schema) AS owner, ".
    return own ? QString() : QStringLiteral("upper(") + column + ") AS " + name + ", ";
}

QString tables(bool own) {
    // Only rows of type BASE TABLE are returned, so views do not appear among the tables.
    return QStringLiteral("SELECT ") +
           ownerColumn(own, QStringLiteral("table_schema"), QStringLiteral("owner")) +
           "upper(table_name) AS table_name FROM information_schema.tables WHERE table_type = "
           "'BASE TABLE' AND " +
           schemaFilter(own, QStringLiteral("table_schema"));
}

// The columns COLUMN_ID, DATA_LENGTH, DATA_PRECISION and DATA_SCALE go by the names the
// expressions give them in PostgreSQL (OraToPGCallTranslator::MapBuiltinName).
QString columns(bool own) {
    return QStringLiteral("SELECT ") +
           ownerColumn(own, QStringLiteral("table_schema"), QStringLiteral("owner")) +
           "upper(table_name) AS table_name, upper(column_name) AS column_name, " + kOracleType +
           " AS data_type, ordinal_position, character_maximum_length, numeric_precision, "
           "numeric_scale, left(is_nullable, 1) AS nullable, column_default AS data_default "
           "FROM information_schema.columns WHERE " +
           schemaFilter(own, QStringLiteral("table_schema"));
}

QString sequences(bool own) {
    return QStringLiteral("SELECT ") +
           ownerColumn(own, QStringLiteral("schemaname"), QStringLiteral("sequence_owner")) +
           "upper(sequencename) AS sequence_name, min_value, max_value, increment_by, CASE WHEN "
           "cycle "
           "THEN 'Y' ELSE 'N' END AS cycle_flag, cache_size, last_value AS "
           "last_number FROM pg_sequences WHERE " +
           schemaFilter(own, QStringLiteral("schemaname"));
}

QString objects(bool own) {
    return QStringLiteral("SELECT ") +
           ownerColumn(own, QStringLiteral("n.nspname"), QStringLiteral("owner")) +
           QStringLiteral(
               "upper(c.relname) AS object_name, CASE "
               "c.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW' WHEN 'S' THEN "
               "'SEQUENCE' WHEN 'i' THEN 'INDEX' ELSE 'TABLE' END AS object_type, 'VALID' AS "
               "status FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE "
               "c.relkind IN ('r', 'p', 'v', 'm', 'S', 'i') AND ") +
           schemaFilter(own, QStringLiteral("n.nspname")) + " UNION ALL SELECT " +
           ownerColumn(own, QStringLiteral("n.nspname"), QStringLiteral("owner")) +
           "upper(p.proname), CASE p.prokind WHEN 'p' THEN "
           "'PROCEDURE' ELSE 'FUNCTION' END, 'VALID' FROM pg_proc p JOIN pg_namespace n ON "
           "n.oid = p.pronamespace WHERE p.prokind IN ('f', 'p') AND " +
           schemaFilter(own, QStringLiteral("n.nspname"));
}

QString indexes(bool own) {
    return QStringLiteral("SELECT ") +
           ownerColumn(own, QStringLiteral("n.nspname"), QStringLiteral("owner")) +
           "upper(ci.relname) AS index_name, upper(ct.relname) AS table_name, CASE WHEN "
           "x.indisunique THEN 'UNIQUE' ELSE 'NONUNIQUE' END AS uniqueness FROM pg_index x JOIN "
           "pg_class ci ON ci.oid = x.indexrelid JOIN pg_class ct ON ct.oid = x.indrelid JOIN "
           "pg_namespace n ON n.oid = ci.relnamespace WHERE " +
           schemaFilter(own, QStringLiteral("n.nspname"));
}

QString constraints(bool own) {
    return QStringLiteral("SELECT ") +
           ownerColumn(own, QStringLiteral("table_schema"), QStringLiteral("owner")) +
           "upper(constraint_name) AS constraint_name, CASE constraint_type WHEN 'PRIMARY KEY' "
           "THEN 'P' WHEN 'UNIQUE' THEN 'U' WHEN 'FOREIGN KEY' THEN 'R' ELSE 'C' END AS "
           "constraint_type, upper(table_name) AS table_name FROM "
           "information_schema.table_constraints WHERE " +
           schemaFilter(own, QStringLiteral("table_schema"));
}

// A trigger has a row per event in information_schema, one in Oracle.
QString triggers(bool own) {
    return QStringLiteral("SELECT DISTINCT ") +
           ownerColumn(own, QStringLiteral("trigger_schema"), QStringLiteral("owner")) +
           "upper(trigger_name) AS trigger_name, upper(event_object_table) AS table_name FROM "
           "information_schema.triggers WHERE " +
           schemaFilter(own, QStringLiteral("trigger_schema"));
}

QString views(bool own) {
    return QStringLiteral("SELECT ") +
           ownerColumn(own, QStringLiteral("table_schema"), QStringLiteral("owner")) +
           "upper(table_name) AS view_name, view_definition AS text FROM "
           "information_schema.views WHERE " +
           schemaFilter(own, QStringLiteral("table_schema"));
}

} // namespace

namespace OraToPGDictionaryViews {

QString subquery(const QString& table) {
    // The name is trimmed, upper-cased and stripped of every double quote, and a single leading
    // "SYS." is removed. For example, sys."user_tables" becomes USER_TABLES.
    QString name = table.trimmed().toUpper();
    name.remove(QLatin1Char('"'));
    if (name.startsWith(u"SYS."))
        name = name.mid(4);
    const bool own = name.startsWith(u"USER_");
    if (!own && !name.startsWith(u"ALL_") && !name.startsWith(u"DBA_"))
        return {};
    // The view's name is everything after the first underscore, so ALL_TAB_COLUMNS gives
    // TAB_COLUMNS and USER_TABLES gives TABLES.
    const QString view = name.section(QLatin1Char('_'), 1);
    QString query;
    if (view == u"TABLES")
        query = tables(own);
    else if (view == u"TAB_COLUMNS" || view == u"TAB_COLS")
        query = columns(own);
    else if (view == u"SEQUENCES")
        query = sequences(own);
    else if (view == u"OBJECTS")
        query = objects(own);
    else if (view == u"INDEXES")
        query = indexes(own);
    else if (view == u"CONSTRAINTS")
        query = constraints(own);
    else if (view == u"TRIGGERS")
        query = triggers(own);
    else if (view == u"VIEWS")
        query = views(own);
    // A recognised view comes back in parentheses so it can stand where the table name stood; an
    // unknown one, such as ALL_USERS, gives an empty string.
    return query.isEmpty() ? QString() : QStringLiteral("(") + query + ")";
}

} // namespace OraToPGDictionaryViews
