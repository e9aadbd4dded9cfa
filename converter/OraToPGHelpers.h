#pragma once

#include "KeldExceptions.h"

#include <QString>
#include <QStringList>
#include <pugixml.hpp>

// What the converter's parts share: the failure they raise, the pair of texts every translation
// returns, and small operations: reading the parse tree, splitting texts, mapping Oracle types and
// completing the argument lists of calls to converted routines.

// A failure of the converter: an answer of the parsing service that is not a well-formed XML
// tree or nests too deep, a construct of the tree the walk cannot read, or a catalogue file
// without the catalogue's fields or with a value out of range. (Database errors of the catalogue
// run are raised with it internally and end up in the run's message.)
class EOraToPGError : public EKeldError {
public:
    using EKeldError::EKeldError;
};

// The deepest parse tree the converter takes, in levels of elements, the document element being
// level 1. The walk goes down a tree by recursion, a few stack frames per level, so a deeper tree
// (thousands of nested IFs or parentheses) would overflow the stack: the tree is refused with
// EOraToPGError before its walk begins (OraToPGParseTree), and whatever builds parse trees for the
// converter refuses nesting beyond the same bound. Trees of real routines nest a few dozen levels;
// the bound leaves room for long chains of operators, each of which adds two levels, and keeps a
// walk under a megabyte of stack even in an unoptimised build.
inline constexpr int MaxParseTreeDepth = 1000;

// The pair of texts every translating operation of the converter returns: the construct written
// again in Oracle syntax (echoed into the Oracle output only) and its PostgreSQL translation, the
// product. An empty result has both texts empty.
struct TStringResult {
    QString Ora;
    QString PG;

    bool IsEmpty() const { return Ora.isEmpty() && PG.isEmpty(); }
    bool operator==(const TStringResult&) const = default;
};

// The attribute `name` of `node` as text; empty when the node or the attribute is absent.
QString GetAttr(const pugi::xml_node& node, const char* name);

// The name written in `holder`: the text of its child "full_name", where the tree keeps every name.
QString FullNameText(const pugi::xml_node& holder);

// The line marking a construct the converter leaves untranslated: "--<" + construct + ">". The
// oratopg report counts these lines (IsMarkerLine).
QString MarkerLine(const QString& construct);
bool IsMarkerLine(const QString& line);

// Whether the attribute `name` of `node` reads TRUE, in any case.
bool IsTrueAttr(const pugi::xml_node& node, const char* name);

// Whether `text`, blanks around it aside, is an integer literal with an optional sign.
bool IsIntegerLiteral(const QString& text);

// The number of child elements of `node` named exactly `name`.
int CountChildNodes(const pugi::xml_node& node, const char* name);

// The text of a leaf element (its first text child); empty for a missing node.
QString NodeText(const pugi::xml_node& node);

// The lines closing every PL/pgSQL function the converter writes, after its body's last statement:
// "end;", "$BODY$", the language and the cost.
const QStringList& FunctionClosingLines();

// Appends to `list` the pieces of `text` between the occurrences of `c`: every piece before a `c`
// (also an empty one), then the rest when it is not empty.
void SplitByChar(const QString& text, QChar c, QStringList& list);

// `text` in upper case, as QString::toUpper gives it. Names are ASCII: such a text is done
// without the Unicode tables, and shared as it is when it has no lower-case letter, since the
// walks upper-case names at every look-up.
QString UpperCase(const QString& text);

// The PostgreSQL type for an Oracle type text: varchar for VARCHAR2 and CLOB, NUMERIC for
// INTEGER, PLS_INTEGER and ROWID, timestamp(0) for DATE, numeric for NUMBER and NUMERIC (precision
// and scale dropped), RECORD for %ROWTYPE, REFCURSOR for cursors; an Oracle built-in type
// PostgreSQL has no type of that name for as OraToPGTypeNames::missingBuiltinType gives it (RAW
// and BLOB bytea, BINARY_INTEGER integer, XMLTYPE xml...); any other type is returned as written.
QString PGTypeOf(const QString& oracleType);

// Whether an Oracle type is numeric (INTEGER, NUMBER, PLS_INTEGER, NUMERIC). `hasScale` tells
// whether a NUMBER type has a scale, as in NUMBER(12,2).
bool IsNumericType(const QString& oracleType, bool* hasScale = nullptr);

// Completes the argument list of `call` ("F(x,y)" or "F") to a converted routine so that it has
// `pgParams` arguments: a FUNCTION gets NULL first for its result parameter, then NULLs are
// appended. Arguments are counted at the top level only, so commas inside nested calls, inside
// parentheses and inside quoted texts do not count.
QString PadFunctionArgs(const QString& call, int pgParams, const QString& kind);
