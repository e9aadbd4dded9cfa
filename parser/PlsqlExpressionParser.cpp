/*
 * Parses SQL and PL/SQL expressions from the shared token stream into a pugixml tree, by recursive
 * descent with one method per precedence level: OR, AND, NOT, relations, additive, multiplicative,
 * unary, power, then primaries. Each level parses its first operand, then operatorChain loops over
 * that level's operators, wrapping the node built so far under a new element, so most binary
 * chains come out left-nested. Every method writes its result as a child of the given parent under
 * the given tag, with an expr_type attribute naming the shape, and consumes tokens through
 * m_context while looking ahead through m_tokens. Forms the tree has no shape for are parsed or
 * skipped, then replaced by their source text through becomeSourceText.
 */
#include "PlsqlSqlParser.h"
#include "PlsqlSqlTree.h"
#include "PlsqlSqlWords.h"

using namespace Qt::Literals::StringLiterals;
using namespace PlsqlSqlTree;

namespace {

// Whether `symbol` is a comparison operator: = <> != ^= ~= < <= > >=. Compared by character,
// since this runs for every operand.
bool isComparison(QStringView symbol) {
    // One character: =, < or >. Two characters: anything ending in = with !, ^, ~, < or > first,
    // or <>; so => (named argument) and || give false.
    if (symbol.size() == 1)
        return symbol[0] == u'=' || symbol[0] == u'<' || symbol[0] == u'>';
    if (symbol.size() != 2)
        return false;
    const QChar first = symbol[0];
    const QChar second = symbol[1];
    if (second == u'=')
        return first == u'!' || first == u'^' || first == u'~' || first == u'<' || first == u'>';
    return first == u'<' && second == u'>';
}

// The operator tests of the binary operator chains: the expr_type of the operator at the current
// token, null when there is none. Symbols are compared by character, since these run for every
// operand.
const char* orOperator(PlsqlTokenStream& tokens) {
    // The kind is a string literal whose address operatorChain tests only against ModuloCall; for
    // the other kinds only being non-null matters.
    return tokens.isWord("OR"_L1) ? "logical_or_t" : nullptr;
}

const char* andOperator(PlsqlTokenStream& tokens) {
    return tokens.isWord("AND"_L1) ? "logical_and_t" : nullptr;
}

const char* additiveOperator(PlsqlTokenStream& tokens) {
    // Only a Symbol token can be +, - or ||; a word or a number ends the chain, and the caller
    // keeps the left operand.
    const PlsqlToken& next = tokens.peek();
    if (next.kind != PlsqlTokenKind::Symbol)
        return nullptr;
    const QStringView symbol = tokens.text(next);
    // || is the one two-character additive symbol: 'a' || b gives concatenate_t, while ** or :=
    // give null.
    if (symbol.size() == 2)
        return symbol[0] == u'|' && symbol[1] == u'|' ? "concatenate_t" : nullptr;
    if (symbol.size() != 1)
        return nullptr;
    return symbol[0] == u'+'   ? "arithmetic_plus_t"
           : symbol[0] == u'-' ? "arithmetic_minus_t"
                               : nullptr;
}

// The kind multiplicativeOperator gives PL/SQL's `a MOD b`, which is written as the call
// MOD(a, b): the tree has no modulo operator, and PostgreSQL has the function, not the word.
constexpr char ModuloCall[] = "function_t";

// Whether the token `ahead` can start an operand; after MOD it tells the operator from an alias
// named MOD (SELECT a mod FROM t).
bool atOperandStart(PlsqlTokenStream& tokens, int ahead) {
    // peek(ahead) looks past the current token without consuming it; a sign or an opening
    // parenthesis counts as an operand start, so a MOD -1 and a MOD (b) are operators.
    const PlsqlToken& token = tokens.peek(ahead);
    switch (token.kind) {
    case PlsqlTokenKind::Number:
    case PlsqlTokenKind::String:
    case PlsqlTokenKind::QuotedWord:
    case PlsqlTokenKind::BindVariable:
    case PlsqlTokenKind::Substitution:
    case PlsqlTokenKind::InquiryDirective:
        return true;
    case PlsqlTokenKind::Symbol:
        return tokens.isSymbol("("_L1, ahead) || tokens.isSymbol("-"_L1, ahead) ||
               tokens.isSymbol("+"_L1, ahead);
    // A plain word starts an operand unless it is reserved or a clause word: in SELECT a mod FROM
    // t, FROM fails the test, so MOD is left to be read as an alias.
    case PlsqlTokenKind::Word: {
        const QStringView word = tokens.text(token);
        return !PlsqlSqlWords::Reserved.contains(word) &&
               !PlsqlSqlWords::ClauseWords.contains(word);
    }
    default:
        return false;
    }
}

// A "/" alone on its line is a Terminator token, never a symbol: it ends the statement.
const char* multiplicativeOperator(PlsqlTokenStream& tokens) {
    const PlsqlToken& next = tokens.peek();
    // MOD is the only word operator here and is checked with one token of lookahead; the returned
    // pointer is ModuloCall itself, so operatorChain can recognise it by address.
    if (next.kind == PlsqlTokenKind::Word)
        return tokens.isWord("MOD"_L1) && atOperandStart(tokens, 1) ? ModuloCall : nullptr;
    if (next.kind != PlsqlTokenKind::Symbol)
        return nullptr;
    const QStringView symbol = tokens.text(next);
    // Two-character symbols such as ** fall out here and are left to powerOperator one level down.
    if (symbol.size() != 1)
        return nullptr;
    return symbol[0] == u'*'   ? "arithmetic_times_t"
           : symbol[0] == u'/' ? "arithmetic_divide_t"
                               : nullptr;
}

const char* powerOperator(PlsqlTokenStream& tokens) {
    // ** is checked as a single symbol token, so a * *b is not taken as a power.
    return tokens.isSymbol("**"_L1) ? "arithmetic_power_t" : nullptr;
}

// Whether `name` (undotted) is one of the calls written with keywords inside their parentheses
// that the tree has no shape for; their text is kept as written.
bool isKeywordArgumentCall(QStringView name) {
    // Prefix match without case: XMLELEMENT or JsonValue qualify, while TREAT must match whole.
    // The whole name is tested, so a dotted name such as pkg.xmlfn does not start with XML and is
    // parsed as an ordinary call.
    return name.startsWith(u"XML", Qt::CaseInsensitive) ||
           name.startsWith(u"JSON", Qt::CaseInsensitive) ||
           name.compare(u"TREAT"_s, Qt::CaseInsensitive) == 0;
}

} // namespace

// Keeps the context for consuming tokens and reporting failures, and its token stream for
// lookahead.
PlsqlSqlParser::PlsqlSqlParser(PlsqlParserContext& context)
    : m_context(context)
    , m_tokens(context.tokens) {}

void PlsqlSqlParser::expression(pugi::xml_node parent, const char* tag) {
    // Entry point for a whole expression; it returns nothing, so callers that need the node built
    // (parenthesised, trimArguments) call orCondition directly.
    orCondition(parent, tag);
}

pugi::xml_node PlsqlSqlParser::orCondition(pugi::xml_node parent, const char* tag) {
    // The Nesting guard is held for the whole OR chain, including every level parsed below it.
    PlsqlParserContext::Nesting nesting(m_context);
    // AND binds tighter than OR: each OR operand is a whole AND chain, so a OR b AND c gives a OR
    // (b AND c).
    return operatorChain(andCondition(parent, tag), tag, orOperator, &PlsqlSqlParser::andCondition);
}

pugi::xml_node PlsqlSqlParser::andCondition(pugi::xml_node parent, const char* tag) {
    return operatorChain(notCondition(parent, tag), tag, andOperator,
                         &PlsqlSqlParser::notCondition);
}

pugi::xml_node PlsqlSqlParser::operatorChain(pugi::xml_node left, const char* tag,
                                             OperatorTest isOperator, OperandRule operand) {
    // With no operator the operand is returned unchanged, which is also how the recursion of a
    // chain ends.
    const char* kind = isOperator(m_tokens);
    if (!kind)
        return left;
    // The guard is taken only once an operator is found; the operator token is held by value for
    // its text below.
    PlsqlParserContext::Nesting nesting(m_context);
    const PlsqlToken op = m_context.take();
    // Pointer comparison: only the ModuloCall array returned by multiplicativeOperator matches. a
    // MOD b becomes a function_t element called MOD put where a was, with a moved in as the first
    // argument and b parsed as the second.
    if (kind == ModuloCall) {
        // insert_child_before puts the new element at left's position in its parent, so sibling
        // order stays the same once left is moved into it.
        pugi::xml_node outer = left.parent().insert_child_before(tag, left);
        outer.append_attribute("expr_type").set_value(ModuloCall);
        pugi::xml_node args = functionCall(outer, m_tokens.text(op))
                                  .append_child("generic_function")
                                  .append_child("functionArgs");
        // append_move relocates the already built left subtree into the argument list, renamed to
        // expression.
        args.append_move(left).set_name("expression");
        (this->*operand)(args, "expression");
        // Recursing with the new node as left makes a MOD b * c come out as (MOD(a, b)) * c.
        return operatorChain(outer, tag, isOperator, operand);
    }
    // wrapOperand puts a new element in left's place whose first child is the binary_expr that
    // takes the operator and the right operand; a - b - c first builds (a - b), and that node
    // becomes the left of - c.
    pugi::xml_node outer = wrapOperand(left, tag, kind, "binary_expr");
    pugi::xml_node binary = outer.first_child();
    // Word operators (AND, OR) are written in upper case, symbols as they are.
    if (op.kind == PlsqlTokenKind::Word)
        PlsqlParserContext::setAttribute(binary, "operator",
                                         m_tokens.text(op).toString().toUpper());
    else
        PlsqlParserContext::setAttribute(binary, "operator", m_tokens.text(op));
    (this->*operand)(binary, "second_expr");
    return operatorChain(outer, tag, isOperator, operand);
}

pugi::xml_node PlsqlSqlParser::notCondition(pugi::xml_node parent, const char* tag) {
    // NOT is checked before the relation, so NOT a = b negates the whole comparison a = b.
    if (!m_tokens.isWord("NOT"_L1))
        return relation(parent, tag);
    PlsqlParserContext::Nesting nesting(m_context);
    m_context.take();
    pugi::xml_node element = expressionElement(parent, tag, "logical_not_t");
    // The recursion allows NOT NOT a; each NOT wraps the next condition under not_expr.
    notCondition(element.append_child("not_expr"), "first_expr");
    return element;
}

pugi::xml_node PlsqlSqlParser::relation(pugi::xml_node parent, const char* tag) {
    // The first token is saved before the left operand is parsed, so isRest can turn the whole
    // relation, left side included, into source text.
    const PlsqlToken start = m_tokens.peek();
    pugi::xml_node left = additive(parent, tag);
    // One relation per operand: a = b = c is no condition.
    const PlsqlToken& next = m_tokens.peek();
    // Any other symbol after the operand, such as ) or a comma, is left for the caller.
    if (next.kind == PlsqlTokenKind::Symbol)
        return isComparison(m_tokens.text(next)) ? comparisonRest(left, tag) : left;
    if (next.kind != PlsqlTokenKind::Word)
        return left;
    // NOT here is the infix negation of IN, BETWEEN, LIKE, MEMBER or SUBMULTISET, so those words
    // are looked for one token further on; if none follows, NOT stays in the stream.
    const bool negated = m_tokens.isWord("NOT"_L1);
    const int at = negated ? 1 : 0;
    // IS is tested at the current token only, since its negation comes after it (IS NOT NULL).
    if (m_tokens.isWord("IS"_L1) || m_tokens.isWord("MEMBER"_L1, at) ||
        m_tokens.isWord("SUBMULTISET"_L1, at))
        return isRest(left, tag, start);
    if (m_tokens.isWord("IN"_L1, at)) {
        // Consumes the NOT that was only peeked at; negated records it, so a NOT IN (1, 2) gives
        // in_t with not=TRUE.
        m_context.acceptWord("NOT"_L1);
        return inRest(left, tag, negated);
    }
    if (m_tokens.isWord("BETWEEN"_L1, at)) {
        m_context.acceptWord("NOT"_L1);
        return betweenRest(left, tag, negated);
    }
    // LIKEC, LIKE2 and LIKE4 take the same pattern_matching_t shape as LIKE; which word was used
    // is not recorded.
    for (QLatin1StringView like : {"LIKE"_L1, "LIKEC"_L1, "LIKE2"_L1, "LIKE4"_L1}) {
        if (m_tokens.isWord(like, at)) {
            m_context.acceptWord("NOT"_L1);
            return likeRest(left, tag, negated);
        }
    }
    return left;
}

pugi::xml_node PlsqlSqlParser::comparisonRest(pugi::xml_node left, const char* tag) {
    // The comparison symbol is stored verbatim in the type attribute, so != and ^= are not
    // rewritten here.
    const PlsqlToken op = m_context.take();
    pugi::xml_node outer = wrapOperand(left, tag, "simple_comparison_t", "comparison_expr");
    pugi::xml_node comparison = outer.first_child();
    PlsqlParserContext::setAttribute(comparison, "type", m_tokens.text(op));
    // ANY, SOME or ALL counts only when ( directly follows, so a column called all stays an
    // ordinary operand.
    if ((m_tokens.isWord("ANY"_L1) || m_tokens.isWord("SOME"_L1) || m_tokens.isWord("ALL"_L1)) &&
        m_tokens.isSymbol("("_L1, 1)) {
        // a = ANY (...): the tree has no quantified comparison; the right side stays as written.
        const PlsqlToken start = m_context.take();
        // The second take consumes the opening parenthesis, so skipToClosingParenthesis starts
        // inside it and the text from start spans the quantifier through the closing parenthesis.
        m_context.take();
        m_context.skipToClosingParenthesis();
        sourceTextExpression(comparison, "second_expr", m_context.textFrom(start));
        return outer;
    }
    // The right side is an additive expression, so a = b AND c stops before AND and leaves it to
    // andCondition.
    additive(comparison, "second_expr");
    return outer;
}

pugi::xml_node PlsqlSqlParser::isRest(pugi::xml_node left, const char* tag,
                                      const PlsqlToken& start) {
    // IS NULL and IS NOT NULL are recognised with up to three tokens of lookahead before anything
    // is consumed, so the other IS forms still start at IS below.
    if (m_tokens.isWord("IS"_L1) &&
        (m_tokens.isWord("NULL"_L1, 1) ||
         (m_tokens.isWord("NOT"_L1, 1) && m_tokens.isWord("NULL"_L1, 2)))) {
        m_context.take();
        const bool negated = m_context.acceptWord("NOT"_L1);
        // Consumes NULL, after IS and the optional NOT.
        m_context.take();
        pugi::xml_node outer = wrapOperand(left, tag, "null_t", "null_expr");
        outer.first_child().append_attribute("not").set_value(negated ? "TRUE" : "FALSE");
        return outer;
    }
    // IS [NOT] OF / A SET / EMPTY, [NOT] MEMBER OF and SUBMULTISET OF have no shape: the
    // whole relation is kept as written.
    if (m_context.acceptWord("IS"_L1)) {
        m_context.acceptWord("NOT"_L1);
        if (m_context.acceptWord("OF"_L1)) {
            m_context.acceptWord("TYPE"_L1);
            m_context.expectSymbol("("_L1);
            m_context.skipToClosingParenthesis();
        } else if (m_context.acceptWord("A"_L1)) {
            m_context.expectWord("SET"_L1);
        } else if (!m_context.acceptWord("EMPTY"_L1) && !m_context.acceptWord("NAN"_L1) &&
                   !m_context.acceptWord("INFINITE"_L1)) {
            m_context.fail(u"NULL, OF, A SET or EMPTY after IS"_s);
        }
    } else {
        m_context.acceptWord("NOT"_L1);
        m_context.take(); // MEMBER or SUBMULTISET
        m_context.acceptWord("OF"_L1);
        // The right operand of MEMBER OF or SUBMULTISET OF is parsed only to consume its tokens:
        // it is built next to left and removed at once, and the text taken by becomeSourceText
        // covers it.
        left.parent().remove_child(additive(left.parent(), "operand"));
    }
    // left itself is emptied and holds the relation's text from start, so it keeps its tag and its
    // place in the parent.
    becomeSourceText(left, start);
    return left;
}

pugi::xml_node PlsqlSqlParser::inRest(pugi::xml_node left, const char* tag, bool negated) {
    m_context.expectWord("IN"_L1);
    // The not attribute is always written, TRUE or FALSE.
    pugi::xml_node outer = wrapOperand(left, tag, "in_t", "in_expr");
    outer.first_child().append_attribute("not").set_value(negated ? "TRUE" : "FALSE");
    inValues(outer.first_child(), "second_expr");
    return outer;
}

void PlsqlSqlParser::inValues(pugi::xml_node parent, const char* tag) {
    // IN needs a parenthesised list or query; a bare name after IN is reported as a failure.
    if (!m_tokens.isSymbol("("_L1))
        m_context.fail(u"\"(\" after IN"_s);
    // A query inside the parentheses becomes subquery_t; otherwise the values form list_t, so IN
    // (1, 2, 3) gives three expression children.
    if (atQuery()) {
        subquery(parent, tag);
        return;
    }
    PlsqlParserContext::Nesting nesting(m_context);
    m_context.take();
    pugi::xml_node list = expressionElement(parent, tag, "list_t")
                              .append_child("list_expr")
                              .append_child("expression_list");
    // An empty list is not accepted: the loop parses one expression before looking for a comma.
    do
        expression(list, "expression");
    while (m_context.acceptSymbol(","_L1));
    m_context.expectSymbol(")"_L1);
}

pugi::xml_node PlsqlSqlParser::likeRest(pugi::xml_node left, const char* tag, bool negated) {
    m_context.take(); // LIKE, LIKEC, LIKE2 or LIKE4
    pugi::xml_node outer = wrapOperand(left, tag, "pattern_matching_t", "like_expr");
    pugi::xml_node like = outer.first_child();
    like.append_attribute("not").set_value(negated ? "TRUE" : "FALSE");
    // The pattern is parsed at additive level, so in a LIKE 'x' || y the whole concatenation is
    // the pattern.
    additive(like, "second_expr");
    // The optional ESCAPE character goes to escape_expr; without it no such child is added.
    if (m_context.acceptWord("ESCAPE"_L1))
        additive(like, "escape_expr");
    return outer;
}

pugi::xml_node PlsqlSqlParser::betweenRest(pugi::xml_node left, const char* tag, bool negated) {
    m_context.expectWord("BETWEEN"_L1);
    pugi::xml_node outer = wrapOperand(left, tag, "between_t", "between_expr");
    pugi::xml_node between = outer.first_child();
    between.append_attribute("not").set_value(negated ? "TRUE" : "FALSE");
    // Bounds are parsed at additive level so the AND between them is not a logical AND: a BETWEEN
    // 1 AND 2 AND b reads the first AND as the separator and the second as logical.
    additive(between, "second_expr");
    m_context.expectWord("AND"_L1);
    additive(between, "third_expr");
    return outer;
}

pugi::xml_node PlsqlSqlParser::additive(pugi::xml_node parent, const char* tag) {
    // Operands are multiplicative chains, so a + b * c keeps b * c together.
    return operatorChain(multiplicative(parent, tag), tag, additiveOperator,
                         &PlsqlSqlParser::multiplicative);
}

pugi::xml_node PlsqlSqlParser::multiplicative(pugi::xml_node parent, const char* tag) {
    return operatorChain(unary(parent, tag), tag, multiplicativeOperator, &PlsqlSqlParser::unary);
}

pugi::xml_node PlsqlSqlParser::unary(pugi::xml_node parent, const char* tag) {
    const PlsqlToken& next = m_tokens.peek();
    // next is read before any take so its offset can be compared with that of the number after the
    // sign.
    const bool minus = m_tokens.isSymbol("-"_L1);
    if (minus || m_tokens.isSymbol("+"_L1)) {
        const PlsqlToken& number = m_tokens.peek(1);
        // A sign written against a number is part of the literal, unless the number is the
        // base of a power (-2 ** 2 is -(2 ** 2)).
        if (number.kind == PlsqlTokenKind::Number && number.offset == next.offset + 1 &&
            !m_tokens.isSymbol("**"_L1, 2)) {
            // Adjacent only: a number starting one character after the sign means no space, so -5
            // is the constant -5 while - 5 becomes unary_minus_t over 5; the text from the sign
            // keeps both.
            const PlsqlToken sign = m_context.take();
            m_context.take();
            return constantExpression(parent, tag, m_context.textFrom(sign));
        }
        // Otherwise the sign is an operator over another unary operand, so - - a nests two unary
        // elements, and since that operand comes through power, -a ** 2 parses as -(a ** 2).
        PlsqlParserContext::Nesting nesting(m_context);
        m_context.take();
        pugi::xml_node element =
            expressionElement(parent, tag, minus ? "unary_minus_t" : "unary_plus_t");
        unary(element.append_child("unary_expr"), "first_expr");
        return element;
    }
    // PRIOR applies to a unary operand, in the same shape as a sign.
    if (m_tokens.isWord("PRIOR"_L1)) {
        PlsqlParserContext::Nesting nesting(m_context);
        m_context.take();
        pugi::xml_node element = expressionElement(parent, tag, "unary_prior_t");
        unary(element.append_child("unary_expr"), "first_expr");
        return element;
    }
    if (m_tokens.isWord("CONNECT_BY_ROOT"_L1)) {
        // Kept as written: the hierarchy code looks for the word in the tree's texts.
        PlsqlParserContext::Nesting nesting(m_context);
        const PlsqlToken start = m_context.take();
        // The operand is parsed as usual, then replaced by its text starting at CONNECT_BY_ROOT.
        pugi::xml_node element = unary(parent, tag);
        becomeSourceText(element, start);
        return element;
    }
    return power(parent, tag);
}

pugi::xml_node PlsqlSqlParser::power(pugi::xml_node parent, const char* tag) {
    // The right operand is parsed by unary, which comes back through power, so ** chains to the
    // right: 2 ** 3 ** 2 is 2 ** (3 ** 2), and 2 ** -1 is accepted.
    return operatorChain(primary(parent, tag), tag, powerOperator, &PlsqlSqlParser::unary);
}

pugi::xml_node PlsqlSqlParser::primary(pugi::xml_node parent, const char* tag) {
    // Token kinds settle most cases; plain words fall through to the keyword checks after the
    // switch.
    const PlsqlToken& next = m_tokens.peek();
    switch (next.kind) {
    case PlsqlTokenKind::Number:
    case PlsqlTokenKind::String:
        return constantExpression(parent, tag, m_tokens.text(m_context.take()));
    case PlsqlTokenKind::BindVariable: {
        // :x, :new.sal in triggers
        QString name = m_tokens.text(m_context.take()).toString();
        while (m_tokens.isSymbol("."_L1) && m_context.atName(1)) {
            m_context.take();
            name += u'.' + m_tokens.value(m_context.take());
        }
        return nameExpression(parent, tag, name, "unknown");
    }
    case PlsqlTokenKind::Substitution: {
        // A DEFINE value that is a literal is one; anything else stands for a name.
        const QString value = m_tokens.value(next);
        // Judged by the first character of the substituted value: 10 or 'x' become constants
        // holding the value, while an empty value or a name goes to nameOrCall.
        if (!value.isEmpty() && (value[0].isDigit() || value[0] == u'\''))
            return constantExpression(parent, tag, m_tokens.value(m_context.take()));
        return nameOrCall(parent, tag);
    }
    case PlsqlTokenKind::QuotedWord:
    case PlsqlTokenKind::InquiryDirective:
        return nameOrCall(parent, tag);
    case PlsqlTokenKind::Symbol:
        // ( opens a subquery, a parenthesised expression or a value list; no other symbol can
        // start an expression.
        if (m_tokens.isSymbol("("_L1))
            return parenthesised(parent, tag);
        m_context.fail(u"an expression"_s);
    case PlsqlTokenKind::Word:
        break;
    default:
        m_context.fail(u"an expression"_s);
    }

    // NULL, TRUE and FALSE are constants holding their text as written.
    if (m_tokens.isWord("NULL"_L1) || m_tokens.isWord("TRUE"_L1) || m_tokens.isWord("FALSE"_L1))
        return constantExpression(parent, tag, m_tokens.text(m_context.take()));
    if (m_tokens.isWord("CASE"_L1))
        return caseExpression(parent, tag);
    // EXISTS counts only with ( right after it; otherwise the word is read as a name.
    if (m_tokens.isWord("EXISTS"_L1) && m_tokens.isSymbol("("_L1, 1))
        return existsExpression(parent, tag);
    // A datetime or interval keyword is a typed literal only when a string follows, so a column
    // called date stays a name.
    if (m_tokens.peek(1).kind == PlsqlTokenKind::String &&
        (m_tokens.isWord("DATE"_L1) || m_tokens.isWord("TIMESTAMP"_L1) ||
         m_tokens.isWord("TIME"_L1) || m_tokens.isWord("INTERVAL"_L1)))
        return typedLiteral(parent, tag);
    if ((m_tokens.isWord("CURSOR"_L1) || m_tokens.isWord("MULTISET"_L1)) &&
        m_tokens.isSymbol("("_L1, 1)) {
        // CURSOR (query) and MULTISET (query) have no shape: kept as written.
        PlsqlParserContext::Nesting nesting(m_context);
        const PlsqlToken start = m_context.take();
        m_context.take();
        m_context.skipToClosingParenthesis();
        return sourceTextExpression(parent, tag, m_context.textFrom(start));
    }
    // NEW must be followed by a name, so a column or variable called new is not taken for a
    // constructor.
    if (m_tokens.isWord("NEW"_L1) && m_context.atName(1)) {
        // NEW type(...): a constructor called with NEW, kept as written.
        const PlsqlToken start = m_context.take();
        pugi::xml_node element = nameOrCall(parent, tag);
        becomeSourceText(element, start);
        return element;
    }
    // DEFAULT is kept as its own text.
    if (m_tokens.isWord("DEFAULT"_L1))
        return sourceTextExpression(parent, tag, m_tokens.text(m_context.take()));
    // A reserved word left at this point cannot start an operand, such as FROM after a trailing
    // comma.
    if (atReserved())
        m_context.fail(u"an expression"_s);
    return nameOrCall(parent, tag);
}

pugi::xml_node PlsqlSqlParser::parenthesised(pugi::xml_node parent, const char* tag) {
    // atQuery decides before anything is consumed whether the parentheses hold a query.
    if (atQuery())
        return subquery(parent, tag);
    // The expression inside holds the nesting level.
    m_context.take();
    pugi::xml_node element = expressionElement(parent, tag, "parenthesis_t");
    pugi::xml_node inner = element.append_child("parenthesis_expr");
    pugi::xml_node first = orCondition(inner, "first_expr");
    if (m_tokens.isSymbol(","_L1)) {
        // (a, b): a list of values, as compared with IN or a row of a query.
        element.attribute("expr_type").set_value("list_t");
        inner.set_name("list_expr");
        pugi::xml_node list = inner.append_child("expression_list");
        list.append_move(first).set_name("expression");
        while (m_context.acceptSymbol(","_L1))
            expression(list, "expression");
    }
    m_context.expectSymbol(")"_L1);
    return element;
}

pugi::xml_node PlsqlSqlParser::subquery(pugi::xml_node parent, const char* tag) {
    pugi::xml_node element = expressionElement(parent, tag, "subquery_t");
    queryTerm(element.append_child("subquery_expr"), "query_expression");
    return element;
}

pugi::xml_node PlsqlSqlParser::existsExpression(pugi::xml_node parent, const char* tag) {
    // Consumes EXISTS; the parenthesised query is left to queryTerm.
    m_context.take();
    pugi::xml_node element = expressionElement(parent, tag, "exists_t");
    queryTerm(element.append_child("exists_expr"), "query_expression");
    return element;
}

pugi::xml_node PlsqlSqlParser::caseExpression(pugi::xml_node parent, const char* tag) {
    PlsqlParserContext::Nesting nesting(m_context);
    m_context.take();
    pugi::xml_node element = expressionElement(parent, tag, "case_t");
    pugi::xml_node caseNode = element.append_child("case_expr");
    // An operand before WHEN makes this a simple CASE (CASE x WHEN 1 THEN ...), otherwise a
    // searched CASE whose WHEN parts are conditions; either way at least one WHEN is required.
    if (!m_tokens.isWord("WHEN"_L1))
        expression(caseNode, "input_expression");
    if (!m_tokens.isWord("WHEN"_L1))
        m_context.fail(u"WHEN"_s);
    while (m_context.acceptWord("WHEN"_L1)) {
        pugi::xml_node when = caseNode.append_child("when_then_clause");
        expression(when, "search_expression");
        m_context.expectWord("THEN"_L1);
        expression(when, "result_expression");
    }
    if (m_context.acceptWord("ELSE"_L1))
        expression(caseNode, "else_expression");
    m_context.expectWord("END"_L1);
    return element;
}

pugi::xml_node PlsqlSqlParser::typedLiteral(pugi::xml_node parent, const char* tag) {
    const PlsqlToken start = m_context.take();
    m_context.take(); // the string
    // Only INTERVAL takes trailing units; DATE, TIMESTAMP and TIME end at the string. The whole
    // text from the keyword becomes one constant.
    if (PlsqlSqlWords::CompareToKeyword(m_tokens.text(start), "INTERVAL"_L1) == 0) {
        // INTERVAL '1' DAY, INTERVAL '1-2' YEAR(3) TO MONTH, INTERVAL '1 2:3' DAY TO SECOND(3)
        const auto unit = [this] {
            // Any word is taken as the unit without checking its name; an optional precision in
            // parentheses is skipped.
            if (m_tokens.peek().kind != PlsqlTokenKind::Word)
                m_context.fail(u"YEAR, MONTH, DAY, HOUR, MINUTE or SECOND"_s);
            m_context.take();
            if (m_context.acceptSymbol("("_L1))
                m_context.skipToClosingParenthesis();
        };
        unit();
        if (m_context.acceptWord("TO"_L1))
            unit();
    }
    return constantExpression(parent, tag, m_context.textFrom(start));
}

QString PlsqlSqlParser::dottedName() {
    // Loops over suffixes until a token cannot extend the name: .part, .*, %word and @link; a .
    // followed by anything else is left unconsumed.
    QString name = m_context.takeName(u"a name"_s);
    for (;;) {
        if (m_tokens.isSymbol("."_L1)) {
            if (m_context.atName(1)) {
                m_context.take();
                name += u'.' + m_tokens.value(m_context.take());
            } else if (m_tokens.isSymbol("*"_L1, 1)) {
                m_context.take();
                m_context.take();
                name += u".*"_s;
                return name;
            } else {
                return name;
            }
        } else if (m_tokens.isSymbol("%"_L1) && m_tokens.peek(1).kind == PlsqlTokenKind::Word) {
            // % followed by a word, as in emp.sal%TYPE, stays in the name with the word as
            // written.
            m_context.take();
            name += u'%' + m_tokens.text(m_context.take()).toString();
        } else if (m_tokens.isSymbol("@"_L1) && m_context.atName(1)) {
            // @ starts a database link, itself a dotted name, appended after the @.
            m_context.take();
            name += u'@' + m_context.takeDottedName(u"a database link"_s);
        } else {
            return name;
        }
    }
}

pugi::xml_node PlsqlSqlParser::nameOrCall(pugi::xml_node parent, const char* tag) {
    // The first token serves twice: its kind tells inquiry directives and pseudo columns apart,
    // and its position starts the source text of calls kept as written.
    const PlsqlToken start = m_tokens.peek();
    const QString name = dottedName();
    if (name.endsWith(u".*"))
        return sourceTextExpression(parent, tag, name);
    if (!m_tokens.isSymbol("("_L1)) {
        // Pseudo columns, looked up by the whole name and only for plain words, and inquiry
        // directives are typed unknown; other names are columns.
        const bool pseudo =
            start.kind == PlsqlTokenKind::InquiryDirective ||
            (start.kind == PlsqlTokenKind::Word && PlsqlSqlWords::PseudoColumns.contains(name));
        return nameExpression(parent, tag, name, pseudo ? "unknown" : "column");
    }
    // name(+) with nothing else between the parentheses is the outer join marker, not a call; the
    // three takes consume (, + and ).
    if (m_tokens.isSymbol("+"_L1, 1) && m_tokens.isSymbol(")"_L1, 2)) {
        // The old outer join marker stays in the name, so PostgreSQL refuses it loudly.
        m_context.take();
        m_context.take();
        m_context.take();
        return nameExpression(parent, tag, name + u"(+)"_s, "column");
    }
    PlsqlParserContext::Nesting nesting(m_context);
    // An ordinary call: a function_t element holding the call node that functionCall builds, with
    // its arguments parsed next.
    pugi::xml_node element = expressionElement(parent, tag, "function_t");
    pugi::xml_node call = functionCall(element, name);
    callArguments(call, name, start, element);
    return element;
}

void PlsqlSqlParser::callArguments(pugi::xml_node call, const QString& name,
                                   const PlsqlToken& start, pugi::xml_node element) {
    m_context.expectSymbol("("_L1);
    // special is set only by the TRIM, EXTRACT and CAST parsers, which consume through the closing
    // parenthesis themselves.
    bool special = false;
    // Keyword-argument calls are skipped whole; callChain then consumes any .member or (...) after
    // them and turns the element into source text, even when nothing follows.
    if (isKeywordArgumentCall(name)) {
        m_context.skipToClosingParenthesis();
        callChain(element, start);
        return;
    }
    // Names are matched whole and without case, so only undotted TRIM, EXTRACT and CAST reach
    // their parsers; when extractArguments declines, the arguments are parsed as generic ones.
    if (name.compare(u"TRIM"_s, Qt::CaseInsensitive) == 0)
        special = trimArguments(call);
    else if (name.compare(u"EXTRACT"_s, Qt::CaseInsensitive) == 0)
        special = extractArguments(call);
    else if (name.compare(u"CAST"_s, Qt::CaseInsensitive) == 0)
        special = castArguments(call);
    if (!special) {
        pugi::xml_node args = call.append_child("generic_function").append_child("functionArgs");
        // An empty list, f(), leaves functionArgs with no children.
        if (!m_context.acceptSymbol(")"_L1)) {
            bool first = true;
            do {
                callArgument(call, args, first);
                first = false;
                // After an argument only , or ) can follow, so a word there means keyword syntax;
                // this return also skips callSuffixes.
                if (m_tokens.peek().kind == PlsqlTokenKind::Word) {
                    // Keywords among the arguments (ORDER BY, USING, DEFAULT ... ON CONVERSION
                    // ERROR, IGNORE NULLS ...): the call is kept as written.
                    m_context.skipToClosingParenthesis();
                    becomeSourceText(element, start);
                    return;
                }
            } while (m_context.acceptSymbol(","_L1));
            m_context.expectSymbol(")"_L1);
        }
    }
    // WITHIN GROUP, KEEP, IGNORE or RESPECT NULLS and OVER are looked for after the closing
    // parenthesis, in that order.
    callSuffixes(call);
    // A member access or a second argument list after the call turns the whole call into source
    // text.
    if (m_tokens.isSymbol("."_L1) || m_tokens.isSymbol("("_L1))
        callChain(element, start);
}

void PlsqlSqlParser::callChain(pugi::xml_node element, const PlsqlToken& start) {
    // x(i).f, f(a)(b), xmltype(c).getclobval(): a part of a call's result has no shape; the
    // whole is kept as written.
    while (m_tokens.isSymbol("."_L1) || m_tokens.isSymbol("("_L1)) {
        // Each ( is skipped to its match and each . must be followed by a name, so x(1).f(2) is
        // consumed to its end before it becomes text.
        if (m_context.acceptSymbol("("_L1)) {
            m_context.skipToClosingParenthesis();
        } else {
            m_context.take();
            m_context.takeName(u"a name after \".\""_s);
        }
    }
    becomeSourceText(element, start);
}

void PlsqlSqlParser::callArgument(pugi::xml_node call, pugi::xml_node args, bool first) {
    // DISTINCT, UNIQUE or ALL is a quantifier only on the first argument and only when more than
    // that word is inside, so f(all) keeps all as a name; UNIQUE is recorded as DISTINCT.
    if (first && !m_tokens.isSymbol(","_L1, 1) && !m_tokens.isSymbol(")"_L1, 1)) {
        if (m_tokens.isWord("DISTINCT"_L1) || m_tokens.isWord("UNIQUE"_L1)) {
            m_context.take();
            call.append_attribute("aggregateType").set_value("DISTINCT");
        } else if (m_tokens.isWord("ALL"_L1)) {
            m_context.take();
            call.append_attribute("aggregateType").set_value("ALL");
        }
    }
    // count(*): a lone * before ) is kept as text.
    if (m_tokens.isSymbol("*"_L1) && m_tokens.isSymbol(")"_L1, 1)) {
        sourceTextExpression(args, "expression", m_tokens.text(m_context.take()));
        return;
    }
    // Named notation p => v becomes ref_arrow_t with p as first_expr and v as second_expr; the
    // second take consumes =>.
    if (m_context.atName() && m_tokens.isSymbol("=>"_L1, 1)) {
        pugi::xml_node binary =
            expressionElement(args, "expression", "ref_arrow_t").append_child("binary_expr");
        binary.append_attribute("operator").set_value("=>");
        nameExpression(binary, "first_expr", m_tokens.value(m_context.take()), "column");
        m_context.take();
        expression(binary, "second_expr");
        return;
    }
    expression(args, "expression");
}

bool PlsqlSqlParser::trimArguments(pugi::xml_node call) {
    // TRIM([LEADING|TRAILING|BOTH] [c] FROM s) or TRIM(s)
    call.attribute("type").set_value("trim_t");
    pugi::xml_node trim = call.append_child("trim_function");
    bool side = false;
    // At most one side word is taken; set_value gets the keyword literal itself, so the attribute
    // holds it in upper case whatever was written.
    for (QLatin1StringView word : {"LEADING"_L1, "TRAILING"_L1, "BOTH"_L1}) {
        if (m_context.acceptWord(word)) {
            trim.append_attribute("trim_spec").set_value(word.data());
            side = true;
            break;
        }
    }
    // TRIM(LEADING FROM s): a side word and FROM with no character between them.
    if (side && m_context.acceptWord("FROM"_L1)) {
        expression(trim, "source_expr");
    } else {
        // Parsed with orCondition to keep the node: TRIM(x FROM s) renames it trim_character,
        // TRIM(s) keeps it as source_expr, and TRIM(LEADING x s) fails for want of FROM.
        pugi::xml_node first = orCondition(trim, "source_expr");
        if (m_context.acceptWord("FROM"_L1)) {
            first.set_name("trim_character");
            expression(trim, "source_expr");
        } else if (side) {
            m_context.fail(u"FROM"_s);
        }
    }
    m_context.expectSymbol(")"_L1);
    return true;
}

bool PlsqlSqlParser::extractArguments(pugi::xml_node call) {
    // EXTRACT(YEAR FROM d); EXTRACT(xml, path) is an ordinary call.
    if (m_tokens.peek().kind != PlsqlTokenKind::Word || !m_tokens.isWord("FROM"_L1, 1))
        return false;
    call.attribute("type").set_value("extract_t");
    pugi::xml_node extract = call.append_child("extract_function");
    // The field word is stored as written in a time element; the next take consumes FROM.
    PlsqlParserContext::appendText(extract, "time", m_tokens.text(m_context.take()));
    m_context.take();
    expression(extract, "expression");
    m_context.expectSymbol(")"_L1);
    return true;
}

bool PlsqlSqlParser::castArguments(pugi::xml_node call) {
    // CAST always claims the call; CAST(x AS type) needs AS and a datatype, and a missing AS
    // fails.
    call.attribute("type").set_value("cast_t");
    pugi::xml_node cast = call.append_child("cast_function");
    expression(cast, "expression");
    m_context.expectWord("AS"_L1);
    datatype(cast, "datatype");
    m_context.expectSymbol(")"_L1);
    return true;
}

void PlsqlSqlParser::callSuffixes(pugi::xml_node call) {
    // WITHIN GROUP needs both words; the ordering inside the parentheses goes to
    // within_group_clause.
    if (m_tokens.isWord("WITHIN"_L1) && m_tokens.isWord("GROUP"_L1, 1)) {
        m_context.take();
        m_context.take();
        m_context.expectSymbol("("_L1);
        orderByClause(call.append_child("within_group_clause"));
        m_context.expectSymbol(")"_L1);
    }
    if (m_tokens.isWord("KEEP"_L1) && m_tokens.isSymbol("("_L1, 1)) {
        m_context.take();
        m_context.take();
        m_context.expectWord("DENSE_RANK"_L1);
        pugi::xml_node keep = call.append_child("keep_dense_rank");
        // In KEEP (DENSE_RANK FIRST|LAST ORDER BY ...), LAST sets last=TRUE and anything other
        // than LAST must be FIRST.
        const bool last = m_context.acceptWord("LAST"_L1);
        if (!last)
            m_context.expectWord("FIRST"_L1);
        keep.append_attribute("last").set_value(last ? "TRUE" : "FALSE");
        orderByClause(keep);
        m_context.expectSymbol(")"_L1);
    }
    if ((m_tokens.isWord("IGNORE"_L1) || m_tokens.isWord("RESPECT"_L1)) &&
        m_tokens.isWord("NULLS"_L1, 1)) {
        const PlsqlToken start = m_context.take();
        m_context.take();
        // nulls holds the text from IGNORE or RESPECT through NULLS, upper-cased, so ignore nulls
        // gives IGNORE NULLS.
        PlsqlParserContext::setAttribute(call, "nulls",
                                         m_context.textFrom(start).toString().toUpper());
    }
    if (m_tokens.isWord("OVER"_L1))
        overClause(call);
}

void PlsqlSqlParser::overClause(pugi::xml_node call) {
    m_context.take();
    pugi::xml_node over = call.append_child("over_clause");
    // OVER followed by a name instead of ( stores that name as window_name and ends.
    if (!m_context.acceptSymbol("("_L1)) {
        PlsqlParserContext::appendText(over, "window_name", m_context.takeName(u"a window"_s));
        return;
    }
    // The parts are optional but read in order: PARTITION BY, ORDER BY, then a frame; a part out
    // of that order is not recognised, and the closing ) is then required.
    if (m_tokens.isWord("PARTITION"_L1) && m_tokens.isWord("BY"_L1, 1)) {
        m_context.take();
        m_context.take();
        pugi::xml_node partition = over.append_child("partition_by_clause");
        do
            expression(partition, "expression");
        while (m_context.acceptSymbol(","_L1));
    }
    if (m_tokens.isWord("ORDER"_L1))
        orderByClause(over);
    if (m_tokens.isWord("ROWS"_L1) || m_tokens.isWord("RANGE"_L1) || m_tokens.isWord("GROUPS"_L1)) {
        // The frame is kept as text: ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW.
        const PlsqlToken start = m_tokens.peek();
        m_context.skipInParentheses();
        PlsqlParserContext::appendText(over, "windowing_clause", m_context.textFrom(start));
    }
    m_context.expectSymbol(")"_L1);
}

void PlsqlSqlParser::becomeSourceText(pugi::xml_node element, const PlsqlToken& start) {
    // Children and attributes are removed one at a time until none is left; the element keeps its
    // name, so its tag and place in the parent stay as they were.
    while (element.first_child())
        element.remove_child(element.first_child());
    while (element.first_attribute())
        element.remove_attribute(element.first_attribute());
    element.append_attribute("expr_type").set_value("simple_source_token_t");
    // The text spans from start to the current position, so callers consume the whole construct
    // before calling this.
    PlsqlParserContext::appendText(element, "unknown_expr", m_context.textFrom(start));
}

bool PlsqlSqlParser::atReserved(int ahead) {
    const PlsqlToken& token = m_tokens.peek(ahead);
    // Only plain words can be reserved; quoted words and symbols give false.
    return token.kind == PlsqlTokenKind::Word &&
           PlsqlSqlWords::Reserved.contains(m_tokens.text(token));
}

bool PlsqlSqlParser::atAlias() {
    // An alias must be a name that is not reserved.
    if (!m_context.atName() || atReserved())
        return false;
    const PlsqlToken& token = m_tokens.peek();
    // A name that is not a plain word, such as a quoted word, is always an alias.
    if (token.kind != PlsqlTokenKind::Word)
        return true;
    // LOG followed by ERRORS begins a clause, so LOG there is not an alias.
    if (m_tokens.isWord("LOG"_L1) && m_tokens.isWord("ERRORS"_L1, 1))
        return false;
    // Any other plain word is an alias unless it begins a clause, such as WHERE.
    return !PlsqlSqlWords::ClauseWords.contains(m_tokens.text(token));
}
