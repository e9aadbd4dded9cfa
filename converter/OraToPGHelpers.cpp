/*
 * Provides shared helpers for reading the pugixml parse tree and for shaping the generated text.
 * The tree readers return empty text for an absent node or attribute rather than failing. PGTypeOf
 * and IsNumericType compare an upper-cased, blank-free copy of the type, so case and spacing in
 * the Oracle text do not matter. PadFunctionArgs counts the existing arguments with
 * countTopLevelArgs before adding NULLs, so nested calls and quoted commas are not taken for
 * arguments.
 */
#include "OraToPGHelpers.h"

#include "OraToPGTypeNames.h"

#include <QRegularExpression>

QString GetAttr(const pugi::xml_node& node, const char* name) {
    return QString::fromUtf8(node.attribute(name).value());
}

QString FullNameText(const pugi::xml_node& holder) {
    return NodeText(holder.child("full_name"));
}

QString MarkerLine(const QString& construct) {
    return QStringLiteral("--<") + construct + QLatin1Char('>');
}

bool IsMarkerLine(const QString& line) {
    // The marker must start the line with no leading blanks, while blanks after the closing > are
    // allowed.
    return line.startsWith(QLatin1String("--<")) && line.trimmed().endsWith(QLatin1Char('>'));
}

bool IsTrueAttr(const pugi::xml_node& node, const char* name) {
    // Any other text, such as 1 or an absent attribute, reads false.
    return GetAttr(node, name).compare(u"TRUE", Qt::CaseInsensitive) == 0;
}

bool IsIntegerLiteral(const QString& text) {
    // " -12 " is accepted; "1.0", "1e3" and an empty text are not.
    static const QRegularExpression kInteger(QStringLiteral("^[+-]?\\d+$"));
    return kInteger.match(text.trimmed()).hasMatch();
}

int CountChildNodes(const pugi::xml_node& node, const char* name) {
    int count = 0;
    // next_sibling(name) skips children with other names, so only same-named siblings are counted.
    for (pugi::xml_node child = node.child(name); child; child = child.next_sibling(name))
        ++count;
    return count;
}

QString NodeText(const pugi::xml_node& node) {
    return QString::fromUtf8(node.text().get());
}

const QStringList& FunctionClosingLines() {
    // The list is built once, and every caller gets the same list by reference.
    static const QStringList kLines = {QStringLiteral("end;"), QStringLiteral("$BODY$"),
                                       QStringLiteral("LANGUAGE plpgsql VOLATILE"),
                                       QStringLiteral("COST 100;")};
    return kLines;
}

void SplitByChar(const QString& text, QChar c, QStringList& list) {
    qsizetype start = 0;
    // SplitByChar("a,,b,", ',') appends a, an empty piece and b; the trailing empty piece is not
    // added, and an empty text adds nothing.
    for (qsizetype at = text.indexOf(c); at >= 0; at = text.indexOf(c, start)) {
        list.append(text.mid(start, at - start));
        start = at + 1;
    }
    if (start < text.size())
        list.append(text.mid(start));
}

namespace {

QString compactUpper(const QString& type) {
    // "number ( 12, 2 )" becomes "NUMBER(12,2)".
    return UpperCase(type).remove(QLatin1Char(' '));
}

} // namespace

QString UpperCase(const QString& text) {
    bool hasLower = false;
    for (const QChar c : text) {
        // Any non-ASCII character hands the whole text to toUpper.
        if (c.unicode() >= 0x80)
            return text.toUpper();
        hasLower = hasLower || (c >= u'a' && c <= u'z');
    }
    // With no lower-case letter the text is returned as it is, and no new string is built.
    if (!hasLower)
        return text;
    QString upper = text;
    for (QChar& c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return upper;
}

QString PGTypeOf(const QString& oracleType) {
    const QString t = compactUpper(oracleType);
    // The prefix tests run first, then the contains tests: VARCHAR2(20) gives varchar,
    // NUMBER(12,2) gives numeric, EMP%ROWTYPE gives RECORD, SYS_REFCURSOR gives REFCURSOR and
    // UROWID gives NUMERIC.
    if (t.startsWith(u"VARCHAR") || t.startsWith(u"CLOB"))
        return QStringLiteral("varchar");
    if (t.startsWith(u"INTEGER") || t.startsWith(u"PLS_INTEGER"))
        return QStringLiteral("NUMERIC");
    // Oracle's DATE holds the time of day, to the second.
    if (t.startsWith(u"DATE"))
        return QStringLiteral("timestamp(0)");
    if (t.startsWith(u"NUMBER") || t.startsWith(u"NUMERIC"))
        return QStringLiteral("numeric");
    if (t.contains(u"%ROWTYPE"))
        return QStringLiteral("RECORD");
    if (t.contains(u"CURSOR"))
        return QStringLiteral("REFCURSOR");
    if (t.contains(u"ROWID"))
        return QStringLiteral("NUMERIC");
    // The original text, not the compacted copy, is passed on, and it is returned unchanged when
    // no mapping is known.
    return OraToPGTypeNames::missingBuiltinType(oracleType).value_or(oracleType);
}

bool IsNumericType(const QString& oracleType, bool* hasScale) {
    const QString t = compactUpper(oracleType);
    if (hasScale) {
        *hasScale = false;
        if (t.startsWith(u"NUMBER")) {
            const qsizetype open = t.indexOf(QLatin1Char('('));
            const qsizetype close = t.indexOf(QLatin1Char(')'));
            // A scale is found by a comma between the first ( and the first ): NUMBER(12,2) sets
            // it, NUMBER(12) and NUMBER do not, and NUMERIC(12,2) leaves it false.
            if (open >= 0 && close > open)
                *hasScale = t.mid(open + 1, close - open - 1).contains(QLatin1Char(','));
        }
    }
    return t.startsWith(u"INTEGER") || t.startsWith(u"NUMBER") || t.startsWith(u"PLS_INTEGER") ||
           t.startsWith(u"NUMERIC");
}

namespace {

// The number of arguments in an argument text: pieces between top-level commas, an empty piece
// in the middle counting and a trailing empty piece not.
int countTopLevelArgs(const QString& args) {
    int count = 0;
    int depth = 0;
    QChar quote;
    qsizetype pieceStart = 0;
    // A quote suspends the depth and comma rules until the same quote closes it, and a ) at depth
    // 0 is ignored. a,f(b,c),'x,y' counts 3, "a," counts 1, ",a" counts 2 and an empty text counts
    // 0.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QChar ch = args[i];
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == u'\'' || ch == u'"') {
            quote = ch;
        } else if (ch == u'(') {
            ++depth;
        } else if (ch == u')') {
            if (depth > 0)
                --depth;
        } else if (ch == u',' && depth == 0) {
            ++count;
            pieceStart = i + 1;
        }
    }
    if (pieceStart < args.size())
        ++count;
    return count;
}

} // namespace

QString PadFunctionArgs(const QString& call, int pgParams, const QString& kind) {
    // The arguments are the text after the first ( up to the last character, which is dropped as
    // the closing parenthesis: F(x,y) gives the head F and the arguments x,y, while F alone gives
    // no arguments.
    const qsizetype open = call.indexOf(QLatin1Char('('));
    QString head = call;
    QString args;
    if (open >= 0) {
        head = call.left(open);
        args = call.mid(open + 1, call.size() - open - 2);
    }
    int count = countTopLevelArgs(args);
    // For kind FUNCTION, F(x) and pgParams 3: the count is 1, NULL,x makes it 2, and one ,NULL
    // makes F(NULL,x,NULL).
    if (kind == u"FUNCTION") {
        args = args.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("NULL,") + args;
        ++count;
    }
    // Arguments are only ever added, so a call already at or above pgParams keeps all its
    // arguments.
    for (; count < pgParams; ++count)
        args += args.isEmpty() ? QStringLiteral("NULL") : QStringLiteral(",NULL");
    // F with no arguments and pgParams 0 becomes F().
    return head + QLatin1Char('(') + args + QLatin1Char(')');
}
