#include "OraToPGExceptionTranslator.h"

#include "OraToPGExpressionTranslator.h"
#include "OraToPGOutput.h"
#include "OraToPGStatementTranslator.h"
#include "OraToPGWalkState.h"

#include <string_view>

namespace {

// Oracle's predefined exceptions and the PostgreSQL conditions that stand for them: a handler
// catches all of them, RAISE raises the first. A name PostgreSQL spells alike keeps the case it
// is written in; OTHERS is spelt alike in both.
const QHash<QString, QStringList>& predefinedExceptions() {
    static const QHash<QString, QStringList> kConditions = {
        {QStringLiteral("NO_DATA_FOUND"), {QStringLiteral("no_data_found")}},
        {QStringLiteral("TOO_MANY_ROWS"), {QStringLiteral("too_many_rows")}},
        {QStringLiteral("ZERO_DIVIDE"), {QStringLiteral("division_by_zero")}},
        {QStringLiteral("DUP_VAL_ON_INDEX"), {QStringLiteral("unique_violation")}},
        // Oracle's arithmetic, conversion and size errors.
        {QStringLiteral("VALUE_ERROR"),
         {QStringLiteral("numeric_value_out_of_range"),
          QStringLiteral("string_data_right_truncation"),
          QStringLiteral("invalid_text_representation")}},
        {QStringLiteral("INVALID_NUMBER"), {QStringLiteral("invalid_text_representation")}},
        {QStringLiteral("INVALID_CURSOR"),
         {QStringLiteral("invalid_cursor_state"), QStringLiteral("invalid_cursor_name")}},
        {QStringLiteral("CURSOR_ALREADY_OPEN"), {QStringLiteral("duplicate_cursor")}},
        {QStringLiteral("CASE_NOT_FOUND"), {QStringLiteral("case_not_found")}},
        // Raised by the translation of collection methods (OraToPGCollectionMethods).
        {QStringLiteral("SUBSCRIPT_BEYOND_COUNT"), {QStringLiteral("array_subscript_error")}},
        {QStringLiteral("SUBSCRIPT_OUTSIDE_LIMIT"), {QStringLiteral("array_subscript_error")}},
    };
    return kConditions;
}

// `text` as an SQL string literal.
QString quoted(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QStringLiteral("'"), QStringLiteral("''")) +
           QLatin1Char('\'');
}

bool isIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Whether `expression` is a string literal; `text` is its translation.
bool isStringLiteral(const pugi::xml_node& expression, const QString& text) {
    return GetAttr(expression, "expr_type") == u"simple_constant_t" && text.size() >= 2 &&
           text.startsWith(u'\'') && text.endsWith(u'\'');
}

// The string literal `literal` with the placeholders of its statement (":name" or ":1") written
// $1, $2, ... in order of occurrence, as Oracle binds them by position. Quoted texts of the
// statement (doubled quotes inside the literal) and quoted names keep their colons, and so do
// ":=" and casts written "::". `count` gets the number of placeholders.
QString numberPlaceholders(const QString& literal, int& count) {
    count = 0;
    QString result = literal.left(1);
    bool inText = false;
    bool inName = false;
    const qsizetype end = literal.size() - 1;
    for (qsizetype i = 1; i < end; ++i) {
        const QChar c = literal[i];
        if (c == u'\'' && i + 1 < end && literal[i + 1] == u'\'') {
            inText = !inText;
            result += QStringLiteral("''");
            ++i;
            continue;
        }
        if (c == u'"' && !inText)
            inName = !inName;
        const bool placeholder = c == u':' && !inText && !inName && literal[i - 1] != u':' &&
                                 i + 1 < end && isIdentifierChar(literal[i + 1]);
        if (!placeholder) {
            result += c;
            continue;
        }
        while (i + 1 < end && isIdentifierChar(literal[i + 1]))
            ++i;
        result += QStringLiteral("$") + QString::number(++count);
    }
    return result + literal.mid(end);
}

// The mode of a bind argument, upper-cased with single blanks; "IN" when none is written.
QString bindMode(const pugi::xml_node& element) {
    const QString mode = NodeText(element.child("mode")).simplified().toUpper();
    return mode.isEmpty() ? QStringLiteral("IN") : mode;
}

// The local a handler reading SQLCODE or SQLERRM keeps the detail of its error in.
const QString kErrorDetail = QStringLiteral("kep_error_detail");

bool isErrorFunction(const QString& name) {
    const QString upper = name.trimmed().toUpper();
    return upper == u"SQLCODE" || upper == u"SQLERRM";
}

// Whether the statements of `handler` read SQLCODE or SQLERRM.
bool readsErrorFunction(const pugi::xml_node& handler) {
    return bool(handler.find_node([](const pugi::xml_node& node) {
        return node.name() == std::string_view("full_name") && isErrorFunction(NodeText(node));
    }));
}

const QString kUsingMarker = MarkerLine(QStringLiteral("EXECUTE IMMEDIATE USING"));
const QString kUsingOutMarker = MarkerLine(QStringLiteral("EXECUTE IMMEDIATE USING OUT"));

} // namespace

OraToPGExceptionTranslator::OraToPGExceptionTranslator(OraToPGStatementTranslator& statements,
                                                       OraToPGExpressionTranslator& expressions,
                                                       OraToPGWalkState& state,
                                                       OraToPGOutput& output)
    : m_statements(statements)
    , m_expressions(expressions)
    , m_state(state)
    , m_output(output) {}

void OraToPGExceptionTranslator::declareUserException(const QString& name) {
    m_userExceptions.declare(m_state.packageName(), m_state.routineName(), name);
}

QString OraToPGExceptionTranslator::userExceptionCode(const QString& name) const {
    return m_userExceptions.code(m_state.packageName(), m_state.routineName(), name);
}

QStringList OraToPGExceptionTranslator::handlerConditions(const QString& name) const {
    if (const QString code = userExceptionCode(name); !code.isEmpty())
        return {QStringLiteral("SQLSTATE '") + code + "'"};
    // A name neither predefined nor declared here stays as written.
    const QStringList conditions = predefinedExceptions().value(name.toUpper(), {name});
    if (conditions.size() == 1 && conditions.first().compare(name, Qt::CaseInsensitive) == 0)
        return {name};
    return conditions;
}

void OraToPGExceptionTranslator::writeExceptionHandlers(const pugi::xml_node& clause) {
    bool first = true;
    for (const pugi::xml_node handler : clause.children("exception_handler")) {
        QStringList ora, pg;
        for (const pugi::xml_node name :
             handler.child("exception_name_list").children("objectName")) {
            ora << FullNameText(name);
            pg << handlerConditions(ora.last());
        }
        if (ora.isEmpty())
            continue;
        pg.removeDuplicates();
        const QString head = first ? QStringLiteral("EXCEPTION WHEN ") : QStringLiteral("WHEN ");
        m_output.each(head + ora.join(QStringLiteral(" OR ")) + " THEN",
                      head + pg.join(QStringLiteral(" OR ")) + " THEN");
        first = false;
        const auto inHandler = m_state.exceptionHandler(true);
        const pugi::xml_node statements = handler.child("statement_list");
        if (!readsErrorFunction(statements)) {
            m_statements.ParcurgeStatements(statements);
            continue;
        }
        // The detail is read at the handler's start, before another error can replace it; a
        // handler inside keeps its own.
        m_output.pg() << QStringLiteral("DECLARE ") + kErrorDetail + " text;"
                      << QStringLiteral("BEGIN")
                      << QStringLiteral("GET STACKED DIAGNOSTICS ") + kErrorDetail +
                             " = PG_EXCEPTION_DETAIL;";
        m_statements.ParcurgeStatements(statements);
        m_output.pg().append(QStringLiteral("END;"));
    }
}

std::optional<QString> OraToPGExceptionTranslator::errorFunction(const QString& name,
                                                                 bool inHandler) {
    if (!isErrorFunction(name))
        return std::nullopt;
    const bool code = name.trimmed().compare(u"SQLCODE", Qt::CaseInsensitive) == 0;
    if (!inHandler)
        return code ? QStringLiteral("0")
                    : QStringLiteral("'ORA-0000: normal, successful completion'");
    return code ? "kep_sqlcode(SQLSTATE, " + kErrorDetail + ")"
                : "kep_sqlerrm(SQLSTATE, SQLERRM, " + kErrorDetail + ")";
}

void OraToPGExceptionTranslator::PerformRaise(const pugi::xml_node& node) {
    const QString name = FullNameText(node.child("raise_statement").child("exception_name"));
    // A bare RAISE re-raises the exception being handled.
    if (name.isEmpty()) {
        m_output.both(QStringLiteral("raise;"));
        return;
    }
    const QString ora = QStringLiteral("RAISE ") + name + ";";
    if (const QString code = userExceptionCode(name); !code.isEmpty()) {
        m_output.each(ora, QStringLiteral("RAISE EXCEPTION USING ERRCODE = '") + code +
                               "', MESSAGE = " + quoted(QString(name).remove(u'"')) + ";");
        return;
    }
    if (const auto predefined = predefinedExceptions().constFind(name.toUpper());
        predefined != predefinedExceptions().cend()) {
        const QString condition = predefined->first();
        m_output.each(
            ora, QStringLiteral("RAISE ") +
                     (condition.compare(name, Qt::CaseInsensitive) == 0 ? name : condition) + ";");
        return;
    }
    // An exception declared out of sight (another package's): it is raised under its name, but
    // no handler of it can match, which the marker shows.
    m_output.both(MarkerLine(QStringLiteral("RAISE ") + name));
    m_output.each(ora, QStringLiteral("RAISE EXCEPTION USING MESSAGE = ") + quoted(name) + ";");
}

bool OraToPGExceptionTranslator::writeRaiseApplicationError(const pugi::xml_node& expression) {
    if (GetAttr(expression, "expr_type") != u"function_t")
        return false;
    const pugi::xml_node call = expression.child("functionCall_expr").child("functionCall");
    const QString name = FullNameText(call.child("functionName"));
    if (name.section(u'.', -1).trimmed().compare(u"RAISE_APPLICATION_ERROR", Qt::CaseInsensitive) !=
        0)
        return false;
    QList<pugi::xml_node> argNodes;
    QList<TStringResult> args;
    for (const pugi::xml_node arg :
         call.child("generic_function").child("functionArgs").children("expression")) {
        argNodes.append(arg);
        args.append(m_expressions.TranslateExpression(arg, false));
    }
    QStringList ora;
    for (const TStringResult& arg : std::as_const(args))
        ora << arg.Ora;
    m_output.ora().append(name + "(" + ora.join(QStringLiteral(", ")) + ");");

    // The error is PostgreSQL's raise_exception; Oracle's error number stays readable in the
    // detail as "ORA-20001". A message that is NULL would make the RAISE fail, Oracle shows it
    // as empty.
    QString message = QStringLiteral("''");
    if (args.size() > 1)
        message = isStringLiteral(argNodes[1], args[1].PG.trimmed())
                      ? args[1].PG.trimmed()
                      : QStringLiteral("COALESCE((") + args[1].PG + ")::text, '')";
    QString pg = QStringLiteral("RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = ") + message;
    if (!args.isEmpty()) {
        const QString number = args[0].PG.trimmed();
        pg +=
            QStringLiteral(", DETAIL = ") +
            (IsIntegerLiteral(number) ? quoted("ORA" + number) : "'ORA' || (" + number + ")::text");
    }
    m_output.pg().append(pg + ";");
    return true;
}

QString OraToPGExceptionTranslator::numberedStatement(const pugi::xml_node& expression,
                                                      const QString& text, int& placeholders) {
    placeholders = -1;
    if (isStringLiteral(expression, text.trimmed()))
        return numberPlaceholders(text.trimmed(), placeholders);
    return QStringLiteral("kep_numbered_placeholders(") + text + ")";
}

void OraToPGExceptionTranslator::PerformExecuteImmediateStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("execute_immediate_statement");
    const pugi::xml_node expression = statement.child("dynamic_string").child("expression");
    if (!expression)
        return;
    TStringResult text = m_expressions.TranslateExpression(expression, false);
    // Rows collected into arrays and values returned by the dynamic statement have no
    // counterpart in PostgreSQL's EXECUTE.
    if (IsTrueAttr(statement.child("into_list"), "bulk_collect"))
        m_output.both(MarkerLine(QStringLiteral("EXECUTE IMMEDIATE BULK COLLECT")));
    if (statement.child("returning_clause"))
        m_output.both(MarkerLine(QStringLiteral("EXECUTE IMMEDIATE RETURNING")));
    QString oraInto, pgInto;
    if (const pugi::xml_node into = statement.child("into_list")) {
        QStringList ora, pg;
        for (const pugi::xml_node target : into.children("expression_list")) {
            const TStringResult item = m_expressions.TranslateExpression(target, false);
            ora << item.Ora;
            pg << item.PG;
        }
        oraInto = QStringLiteral(" INTO ") + ora.join(QStringLiteral(", "));
        // As for a SELECT ... INTO: Oracle raises unless exactly one row comes back.
        pgInto = QStringLiteral(" INTO STRICT ") + pg.join(QStringLiteral(", "));
    }

    QStringList oraBinds, pgBinds;
    bool hasOutput = false;
    for (const pugi::xml_node element : statement.child("using_clause").children("using_element")) {
        const TStringResult value =
            m_expressions.TranslateExpression(element.child("expression"), false);
        const QString mode = bindMode(element);
        hasOutput = hasOutput || mode.contains(u"OUT");
        oraBinds << (NodeText(element.child("mode")).isEmpty() ? QString() : mode + " ") +
                        value.Ora;
        pgBinds << value.PG;
    }
    QString oraUsing, pgUsing;
    if (!oraBinds.isEmpty()) {
        oraUsing = QStringLiteral(" USING ") + oraBinds.join(QStringLiteral(", "));
        pgUsing = QStringLiteral(" USING ") + pgBinds.join(QStringLiteral(", "));
        // PostgreSQL numbers its parameters. A literal whose placeholders do not match the
        // arguments one to one is no statement Oracle runs either.
        int placeholders = -1;
        text.PG = numberedStatement(expression, text.PG, placeholders);
        if (placeholders >= 0 && placeholders != int(pgBinds.size()))
            m_output.both(kUsingMarker);
        // An OUT bind has no counterpart in PostgreSQL's EXECUTE: the argument goes in only.
        if (hasOutput)
            m_output.both(kUsingOutMarker);
    }
    m_output.each(QStringLiteral("EXECUTE IMMEDIATE ") + text.Ora + oraInto + oraUsing + ";",
                  QStringLiteral("EXECUTE ") + text.PG + pgInto + pgUsing + ";");
}
