/*
 * Reads one top-level object and dispatches on its first words. CREATE forms go to create(), which
 * passes over editioning and FORCE options and then branches on the object word; blocks and
 * routines without CREATE go to the block parser; everything else goes to the SQL parser or to the
 * loose-statement reader. Each handler appends XML under `script` and fills a PlsqlParsedObject
 * with its kind, name, schema and line. A syntax error leaves object() as an exception.
 */
#include "PlsqlObjectParser.h"

#include "PlsqlSqlPlusCommands.h"

namespace {

using namespace Qt::StringLiterals;

using RoutinePlace = PlsqlBlockParser::RoutinePlace;

// A name as the report gives it: without its quotes.
QString unquoted(QStringView name) {
    // Only a name quoted at both ends loses its quotes; a"b is kept as it is.
    if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"')
        return name.mid(1, name.size() - 2).toString();
    return name.toString();
}

// Records `name`, split at its last dot outside quotes, as the object's name and schema.
void nameObject(PlsqlParsedObject& object, const QString& name) {
    qsizetype dot = -1;
    bool quoted = false;
    // For scott."my.pkg" the dot inside the quotes is ignored, so dot is 5, the name is my.pkg and
    // the schema is scott.
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == u'"')
            quoted = !quoted;
        else if (name[i] == u'.' && !quoted)
            dot = i;
    }
    // With no dot, dot is -1, so the whole text is the name and the schema is left unset.
    object.name = unquoted(QStringView(name).mid(dot + 1));
    if (dot >= 0)
        object.schema = unquoted(QStringView(name).left(dot));
}

} // namespace

// m_blocks uses m_sql, which is declared before it and is therefore constructed first.
PlsqlObjectParser::PlsqlObjectParser(PlsqlParserContext& context)
    : m_context(context)
    , m_tokens(context.tokens)
    , m_sql(context)
    , m_blocks(context, m_sql) {}

QString PlsqlObjectParser::objectName(PlsqlParsedObject& object, const QString& what) {
    const QString name = m_context.takeDottedName(what);
    nameObject(object, name);
    return name;
}

PlsqlParsedObject PlsqlObjectParser::object(pugi::xml_node script) {
    // `start` is copied before any token is taken, so the line and loose statements refer to the
    // object's first token.
    const PlsqlToken start = m_tokens.peek();
    PlsqlParsedObject object;
    object.line = start.line;
    if (m_tokens.isWord("CREATE"_L1))
        return create(script, start);
    // A "<<" label can start an anonymous block.
    if (m_tokens.isWord("DECLARE"_L1) || m_tokens.isWord("BEGIN"_L1) ||
        m_tokens.isSymbol("<<"_L1)) {
        object.kind = QStringLiteral("BLOCK");
        m_blocks.statement(script);
        return object;
    }
    if (m_tokens.isWord("FUNCTION"_L1) || m_tokens.isWord("PROCEDURE"_L1)) {
        // A routine without CREATE, as cut from a package body: no stand-alone wrapper.
        object.kind = m_tokens.text(start).toString().toUpper();
        nameObject(object, m_blocks.routine(script, RoutinePlace::Nested));
        return object;
    }
    object.kind = QStringLiteral("SQL");
    // SQL statements are tried before loosely read DDL; anything else fails.
    if (m_sql.atSqlStatement())
        sqlStatement(script);
    else if (atLooseStatement())
        looseStatement(script, start);
    else
        m_context.fail(QStringLiteral("a statement"));
    return object;
}

PlsqlParsedObject PlsqlObjectParser::create(pugi::xml_node script, const PlsqlToken& start) {
    PlsqlParsedObject object;
    object.line = start.line;
    m_context.expectWord("CREATE"_L1);
    bool orReplace = false;
    if (m_context.acceptWord("OR"_L1)) {
        m_context.expectWord("REPLACE"_L1);
        orReplace = true;
    }
    bool force = false;
    // The options may come in any order and may repeat; only FORCE is recorded, and only view()
    // uses it.
    for (;;) {
        if (m_context.acceptWord("EDITIONABLE"_L1) || m_context.acceptWord("NONEDITIONABLE"_L1) ||
            m_context.acceptWord("EDITIONING"_L1))
            continue;
        if (m_context.acceptWord("FORCE"_L1)) {
            force = true;
            continue;
        }
        // NO is taken only when FORCE follows it, so a lone NO ends the options.
        if (m_tokens.isWord("NO"_L1) && m_tokens.isWord("FORCE"_L1, 1)) {
            m_context.take();
            m_context.take();
            continue;
        }
        break;
    }
    if (m_tokens.isWord("PACKAGE"_L1)) {
        package(script, object);
    } else if (m_tokens.isWord("FUNCTION"_L1) || m_tokens.isWord("PROCEDURE"_L1)) {
        object.kind = m_tokens.isWord("FUNCTION"_L1) ? QStringLiteral("FUNCTION")
                                                     : QStringLiteral("PROCEDURE");
        nameObject(object, m_blocks.routine(script, RoutinePlace::Standalone));
    } else if (m_tokens.isWord("TRIGGER"_L1)) {
        trigger(script, object);
    } else if (m_tokens.isWord("TYPE"_L1) && m_tokens.isWord("BODY"_L1, 1)) {
        typeBody(script, object);
    } else if (m_tokens.isWord("TYPE"_L1)) {
        type(script, object);
    } else if (m_tokens.isWord("VIEW"_L1)) {
        view(script, object, orReplace, force);
    } else {
        object.kind = QStringLiteral("SQL");
        // Any other CREATE is kept loosely from `start`, its CREATE word.
        looseStatement(script, start);
    }
    return object;
}

void PlsqlObjectParser::package(pugi::xml_node script, PlsqlParsedObject& object) {
    m_context.expectWord("PACKAGE"_L1);
    const bool body = m_context.acceptWord("BODY"_L1);
    object.kind = body ? QStringLiteral("PACKAGE BODY") : QStringLiteral("PACKAGE");
    const QString name = objectName(object, QStringLiteral("a package name"));
    pugi::xml_node package =
        PlsqlBlockParser::newStatement(script, "sstplsql_createpackage")
            .append_child(body ? "create_package_body_statement" : "create_package_statement");
    PlsqlBlockParser::nameHolder(package, "package_name", name);
    m_blocks.routineOptions(package);
    PlsqlBlockParser::expectIsOrAs(m_context);
    // A package body reads its declarations as nested routines, and a spec reads them as spec
    // entries.
    m_blocks.declarations(package.append_child("declare_section"),
                          body ? RoutinePlace::Nested : RoutinePlace::PackageSpec);
    // Only a body may have a BEGIN initialize section; otherwise END and an optional label close
    // the package.
    if (body && m_tokens.isWord("BEGIN"_L1)) {
        m_blocks.body(package.append_child("initialize_section"));
    } else {
        m_context.expectWord("END"_L1);
        m_blocks.optionalLabel();
    }
    m_context.expectSymbol(";"_L1);
}

void PlsqlObjectParser::view(pugi::xml_node script, PlsqlParsedObject& object, bool orReplace,
                             bool force) {
    m_context.expectWord("VIEW"_L1);
    object.kind = QStringLiteral("VIEW");
    const QString name = objectName(object, QStringLiteral("a view name"));
    pugi::xml_node view = PlsqlBlockParser::newStatement(script, "sstcreateview")
                              .append_child("create_view_statement");
    if (orReplace)
        view.append_attribute("or_replace").set_value("TRUE");
    if (force)
        view.append_attribute("force").set_value("TRUE");
    PlsqlBlockParser::nameHolder(view, "view_name", name);
    if (m_context.acceptSymbol("("_L1)) {
        pugi::xml_node columns = view.append_child("column_list");
        do {
            PlsqlBlockParser::nameHolder(columns, "objectName",
                                         m_context.takeName(QStringLiteral("a column name")));
            // Inline constraints of a column: nothing the converter reads.
            int depth = 0;
            while (depth > 0 || (!m_tokens.isSymbol(","_L1) && !m_tokens.isSymbol(")"_L1))) {
                // Failing at End keeps the loop from running on past truncated text.
                if (m_tokens.peek().kind == PlsqlTokenKind::End)
                    m_context.fail(QStringLiteral("\")\""));
                if (m_tokens.isSymbol("("_L1))
                    ++depth;
                else if (m_tokens.isSymbol(")"_L1))
                    --depth;
                m_context.take();
            }
        } while (m_context.acceptSymbol(","_L1));
        m_context.expectSymbol(")"_L1);
    }
    // DEFAULT COLLATION, BEQUEATH and the like sit between the columns and AS.
    while (!m_tokens.isWord("AS"_L1)) {
        // This skip stops at ";" or at End with an error, so it cannot run into the next
        // statement.
        if (m_tokens.peek().kind == PlsqlTokenKind::End || m_tokens.isSymbol(";"_L1))
            m_context.fail(QStringLiteral("AS"));
        m_context.take();
    }
    m_context.expectWord("AS"_L1);
    m_sql.query(view, "select_statement");
    if (m_context.acceptWord("WITH"_L1)) {
        if (m_context.acceptWord("READ"_L1)) {
            m_context.expectWord("ONLY"_L1);
            view.append_child("with_read_only");
        } else {
            m_context.expectWord("CHECK"_L1);
            m_context.expectWord("OPTION"_L1);
            view.append_child("with_check_option");
        }
        // The constraint name is taken and not recorded.
        if (m_context.acceptWord("CONSTRAINT"_L1))
            m_context.takeName();
    }
    statementEnd();
}

void PlsqlObjectParser::sqlStatement(pugi::xml_node script) {
    // The type is read before parsing, which consumes the tokens it looks at.
    const QString type = m_sql.sqlStatementType();
    pugi::xml_node statement = script.append_child("statement");
    PlsqlParserContext::setAttribute(statement, "type", type);
    m_sql.sqlStatement(statement);
    statementEnd();
}

void PlsqlObjectParser::statementEnd() {
    // Only ";" is taken here; a "/" line or End is left in place.
    if (m_context.acceptSymbol(";"_L1) || PlsqlSqlPlusCommands::atSlashLine(m_context) ||
        m_tokens.peek().kind == PlsqlTokenKind::End)
        return;
    // Worksheets separate statements by blank lines, without ";": a statement ends where the
    // next one starts a line.
    if (m_tokens.peek().firstOnLine &&
        (m_tokens.isWord("CREATE"_L1) || m_tokens.isWord("DECLARE"_L1) ||
         m_tokens.isWord("BEGIN"_L1) || m_sql.atSqlStatement() || atLooseStatement()))
        return;
    // Any other token after a complete statement is an error.
    m_context.fail(QStringLiteral("\";\""));
}
