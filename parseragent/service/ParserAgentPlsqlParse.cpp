/*
 * Runs the PL/SQL parser on a request's text and turns its report into the service's answer: the
 * tree's XML text when the report is clean, else a single failure message that counts the errors
 * and lists them.
 */
#include "ParserAgentPlsqlParse.h"

#include "PlsqlParse.h"

#include <QStringList>

ParserAgentParseResult ParserAgentPlsqlParse(const QString& text, bool isPGSyntax) {
    PlsqlParseOptions options;
    options.pgSyntax = isPGSyntax;
    pugi::xml_document document;
    const PlsqlParseReport report = ParsePlsql(text, document, options);
    if (report.clean())
        return ParserAgentParseResult::tree(PlsqlTreeText(document));
    QStringList errors;
    errors.reserve(report.errors.size());
    for (const PlsqlSyntaxError& error : report.errors)
        errors.append(error.toString().simplified());
    // Example: three errors give "The text has 3 syntax errors: a; b; c", while one gives "1
    // syntax error", without the plural.
    const QString count = report.errors.size() == 1
                              ? QStringLiteral("1 syntax error")
                              : QStringLiteral("%1 syntax errors").arg(report.errors.size());
    return ParserAgentParseResult::failure(
        QStringLiteral("The text has %1: %2").arg(count, errors.join(QStringLiteral("; "))));
}
