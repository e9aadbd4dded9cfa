// Exceptions and dynamic SQL: RAISE, the exception handlers, user-declared exceptions,
// RAISE_APPLICATION_ERROR and EXECUTE IMMEDIATE with its bind arguments.
//
// Elements read here beyond the statements' own:
// - "raise_statement"/"exception_name"/"full_name": the exception a RAISE names; a bare RAISE
//   has an empty "raise_statement".
// - "execute_immediate_statement"/"using_clause": the bind arguments of EXECUTE IMMEDIATE, one
//   "using_element" each, holding the argument as "expression" and, for a mode written in the
//   text, its "mode" ("IN", "OUT" or "IN OUT") as for a routine's parameter.
//
// A user exception ("e_x EXCEPTION;") has no PostgreSQL declaration. It gets a SQLSTATE of its
// own, derived from its identity rather than from its place in the walk, so that the codes of
// different packages practically never meet: a handler of one package's exception must not catch
// another package's exception passing through. The key "PACKAGE.NAME" or "PACKAGE.ROUTINE.NAME"
// (upper case, without quotes) is hashed with 64-bit FNV-1a over its UTF-8, which gives the same
// code on every run and platform. The hash picks five characters: the first one of the letters
// I to Z except P and X, a class PostgreSQL leaves to implementations (it uses P0 and XX itself),
// then four base-36 digits [0-9A-Z]. A code ending in "000" would name a whole class in a
// handler, and two exceptions of one package must not share a code: such a code is passed over by
// hashing the key followed by "#1", "#2", ... until a free one comes up. RAISE e_x raises the code
// with the name as message, so that an unhandled one stays recognisable, and WHEN e_x catches that
// code alone. The first pass of a package records the package-level exceptions and the second
// finds them again under the same codes.

#include "OraToPGHelpers.h"
#include "OraToPostGre.h"

#include <algorithm>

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

// 64-bit FNV-1a of `bytes`: unlike qHash, free of a per-process seed.
quint64 fnv1a64(const QByteArray& bytes) {
    quint64 hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= quint8(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// The SQLSTATE a user exception whose key hashes to `hash` gets: a class letter no PostgreSQL
// class starts with, then four base-36 digits.
QString userExceptionSqlState(quint64 hash) {
    static const QString kClassLetters = QStringLiteral("IJKLMNOQRSTUVWYZ");
    static const QString kDigits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString code(kClassLetters[qsizetype(hash % quint64(kClassLetters.size()))]);
    hash /= quint64(kClassLetters.size());
    for (int i = 0; i < 4; ++i) {
        code += kDigits[qsizetype(hash % quint64(kDigits.size()))];
        hash /= quint64(kDigits.size());
    }
    return code;
}

const QString kUsingMarker = MarkerLine(QStringLiteral("EXECUTE IMMEDIATE USING"));
const QString kUsingOutMarker = MarkerLine(QStringLiteral("EXECUTE IMMEDIATE USING OUT"));

} // namespace

void TOracleToPostGre::EmptyUserExceptions() {
    FUserExceptions.clear();
}

void TOracleToPostGre::declareUserException(const QString& name) {
    QString key = FPackageName.toUpper() + ".";
    if (!FCurrentFunctionName.isEmpty())
        key += FCurrentFunctionName.toUpper() + ".";
    key += QString(name).remove(u'"').toUpper();
    if (FUserExceptions.contains(key))
        return;
    const auto usable = [this](const QString& code) {
        return !code.endsWith(QStringLiteral("000")) &&
               std::find(FUserExceptions.cbegin(), FUserExceptions.cend(), code) ==
                   FUserExceptions.cend();
    };
    QString code = userExceptionSqlState(fnv1a64(key.toUtf8()));
    for (int probe = 1; !usable(code); ++probe)
        code = userExceptionSqlState(fnv1a64((key + u'#' + QString::number(probe)).toUtf8()));
    FUserExceptions.insert(key, code);
}

QString TOracleToPostGre::userExceptionCode(const QString& name) const {
    const QString upper = QString(name).remove(u'"').toUpper();
    const QString package = FPackageName.toUpper() + ".";
    if (upper.contains(u'.'))
        return FUserExceptions.value(upper);
    if (!FCurrentFunctionName.isEmpty()) {
        const QString local =
            FUserExceptions.value(package + FCurrentFunctionName.toUpper() + "." + upper);
        if (!local.isEmpty())
            return local;
    }
    return FUserExceptions.value(package + upper);
}

QStringList TOracleToPostGre::handlerConditions(const QString& name) const {
    if (const QString code = userExceptionCode(name); !code.isEmpty())
        return {QStringLiteral("SQLSTATE '") + code + "'"};
    // A name neither predefined nor declared here stays as written.
    const QStringList conditions = predefinedExceptions().value(name.toUpper(), {name});
    if (conditions.size() == 1 && conditions.first().compare(name, Qt::CaseInsensitive) == 0)
        return {name};
    return conditions;
}

void TOracleToPostGre::writeExceptionHandlers(const pugi::xml_node& clause) {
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
        writeEach(head + ora.join(QStringLiteral(" OR ")) + " THEN",
                  head + pg.join(QStringLiteral(" OR ")) + " THEN");
        first = false;
        ParcurgeStatements(handler.child("statement_list"));
    }
}

void TOracleToPostGre::PerformRaise(const pugi::xml_node& node) {
    const QString name = FullNameText(node.child("raise_statement").child("exception_name"));
    // A bare RAISE re-raises the exception being handled.
    if (name.isEmpty()) {
        writeBoth(QStringLiteral("raise;"));
        return;
    }
    const QString ora = QStringLiteral("RAISE ") + name + ";";
    if (const QString code = userExceptionCode(name); !code.isEmpty()) {
        writeEach(ora, QStringLiteral("RAISE EXCEPTION USING ERRCODE = '") + code +
                           "', MESSAGE = " + quoted(QString(name).remove(u'"')) + ";");
        return;
    }
    if (const auto predefined = predefinedExceptions().constFind(name.toUpper());
        predefined != predefinedExceptions().cend()) {
        const QString condition = predefined->first();
        writeEach(ora, QStringLiteral("RAISE ") +
                           (condition.compare(name, Qt::CaseInsensitive) == 0 ? name : condition) +
                           ";");
        return;
    }
    // An exception declared out of sight (another package's): it is raised under its name, but
    // no handler of it can match, which the marker shows.
    writeBoth(MarkerLine(QStringLiteral("RAISE ") + name));
    writeEach(ora, QStringLiteral("RAISE EXCEPTION USING MESSAGE = ") + quoted(name) + ";");
}

bool TOracleToPostGre::writeRaiseApplicationError(const pugi::xml_node& expression) {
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
        args.append(TranslateExpression(arg, false));
    }
    QStringList ora;
    for (const TStringResult& arg : std::as_const(args))
        ora << arg.Ora;
    FOraOutput.append(name + "(" + ora.join(QStringLiteral(", ")) + ");");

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
    FPGOutput.append(pg + ";");
    return true;
}

void TOracleToPostGre::PerformExecuteImmediateStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("execute_immediate_statement");
    const pugi::xml_node expression = statement.child("dynamic_string").child("expression");
    if (!expression)
        return;
    TStringResult text = TranslateExpression(expression, false);
    QString oraInto, pgInto;
    if (const pugi::xml_node into = statement.child("into_list")) {
        QStringList ora, pg;
        for (const pugi::xml_node target : into.children("expression_list")) {
            const TStringResult item = TranslateExpression(target, false);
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
        const TStringResult value = TranslateExpression(element.child("expression"), false);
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
        // PostgreSQL numbers its parameters: the placeholders of a literal text are rewritten,
        // a text built at run time cannot be, nor one whose placeholders do not match the
        // arguments one to one.
        int placeholders = -1;
        if (isStringLiteral(expression, text.PG.trimmed()))
            text.PG = numberPlaceholders(text.PG.trimmed(), placeholders);
        if (placeholders != int(pgBinds.size()))
            writeBoth(kUsingMarker);
        // An OUT bind has no counterpart in PostgreSQL's EXECUTE: the argument goes in only.
        if (hasOutput)
            writeBoth(kUsingOutMarker);
    }
    writeEach(QStringLiteral("EXECUTE IMMEDIATE ") + text.Ora + oraInto + oraUsing + ";",
              QStringLiteral("EXECUTE ") + text.PG + pgInto + pgUsing + ";");
}
