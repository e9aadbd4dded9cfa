/*
 * Evaluates an $IF or $ELSIF condition by recursive descent over its upper-case token texts, using
 * SQL three-valued logic. EvaluatePlsqlCondition builds a ConditionReader whose methods call each
 * other in precedence order: disjunction (OR), then conjunction (AND), then negation (NOT), then
 * comparison, then operand. Inside parentheses, operand goes back to disjunction. Every method
 * advances the shared cursor m_at and clears m_ok on a token it cannot place. A result comes back
 * only when the condition is fully consumed, has no error, and yields TRUE or FALSE.
 */
#include "PlsqlConditionalCompilation.h"

#include <QRegularExpression>
#include <variant>

namespace {

// A value met in a condition: a truth value, a number, or NULL (std::monostate).
using Value = std::variant<std::monostate, bool, double>;

class ConditionReader {
public:
    explicit ConditionReader(const QStringList& tokens)
        : m_tokens(tokens) {}

    // The value of the whole condition; false in `ok` when it holds more than it should.
    Value read(bool& ok) {
        const Value value = disjunction();
        // Leftover tokens make the condition malformed: for TRUE TRUE, disjunction stops after the
        // first token, so m_at is 1 of 2 and ok is false.
        ok = m_ok && m_at == m_tokens.size();
        return value;
    }

private:
    const QString& peek() const {
        // Past the end an empty string is returned, which matches no keyword, operator or literal.
        static const QString none;
        return m_at < m_tokens.size() ? m_tokens[m_at] : none;
    }
    bool accept(const QString& text) {
        if (peek() != text)
            return false;
        ++m_at;
        return true;
    }
    // Numbers and NULL both give no truth value, so NOT, AND and OR treat either of them as NULL.
    static std::optional<bool> truth(const Value& v) {
        if (const bool* b = std::get_if<bool>(&v))
            return *b;
        return std::nullopt;
    }

    Value disjunction() {
        Value left = conjunction();
        while (m_ok && accept(QStringLiteral("OR"))) {
            // The right side is read even when the left is already TRUE, so that its tokens are
            // consumed. The result is TRUE if either side is TRUE, FALSE only if both are FALSE,
            // and NULL otherwise: NULL OR TRUE is TRUE, NULL OR FALSE is NULL.
            const std::optional<bool> a = truth(left), b = truth(conjunction());
            if (a == true || b == true)
                left = true;
            else if (a == false && b == false)
                left = false;
            else
                left = std::monostate();
        }
        return left;
    }

    Value conjunction() {
        Value left = negation();
        while (m_ok && accept(QStringLiteral("AND"))) {
            // This is the dual of OR: FALSE if either side is FALSE, TRUE only if both are TRUE,
            // and NULL otherwise. For example, 1 AND TRUE is NULL because a number has no truth
            // value.
            const std::optional<bool> a = truth(left), b = truth(negation());
            if (a == false || b == false)
                left = false;
            else if (a == true && b == true)
                left = true;
            else
                left = std::monostate();
        }
        return left;
    }

    Value negation() {
        if (accept(QStringLiteral("NOT"))) {
            // Recursing lets NOT repeat: NOT NOT TRUE is TRUE, and NOT NULL stays NULL.
            const std::optional<bool> a = truth(negation());
            return a ? Value(!*a) : Value(std::monostate());
        }
        return comparison();
    }

    Value comparison() {
        const Value left = operand();
        if (accept(QStringLiteral("IS"))) {
            const bool negated = accept(QStringLiteral("NOT"));
            if (!accept(QStringLiteral("NULL"))) {
                m_ok = false;
                return std::monostate();
            }
            // The test is true exactly when the operand is NULL, flipped by NOT. For $$x IS NULL
            // this gives true != false = true; for 5 IS NOT NULL it gives false != true = true.
            return std::holds_alternative<std::monostate>(left) != negated;
        }
        static const QStringList operators = {"=", "!=", "<>", "^=", "~=", "<", "<=", ">", ">="};
        // Only one comparison is read, so in 1 < 2 < 3 the second < is left over and read()
        // reports the condition as malformed.
        if (!operators.contains(peek()))
            return left;
        const QString op = m_tokens[m_at++];
        const Value right = operand();
        const double* a = std::get_if<double>(&left);
        const double* b = std::get_if<double>(&right);
        if (!a || !b) {
            const bool* x = std::get_if<bool>(&left);
            const bool* y = std::get_if<bool>(&right);
            // Truth values compare only with =, != and <>; any other mix, or NULL on either side,
            // gives NULL.
            if (x && y && (op == u"=" || op == u"!=" || op == u"<>"))
                return (*x == *y) == (op == u"=");
            return std::monostate();
        }
        if (op == u"=")
            return *a == *b;
        if (op == u"<")
            return *a < *b;
        if (op == u"<=")
            return *a <= *b;
        if (op == u">")
            return *a > *b;
        if (op == u">=")
            return *a >= *b;
        // Reached for !=, <>, ^= and ~=.
        return *a != *b;
    }

    Value operand() {
        if (accept(QStringLiteral("("))) {
            const Value inner = disjunction();
            if (!accept(QStringLiteral(")")))
                m_ok = false;
            return inner;
        }
        if (m_at >= m_tokens.size()) {
            m_ok = false;
            return std::monostate();
        }
        const QString token = m_tokens[m_at++];
        if (token == u"TRUE")
            return true;
        if (token == u"FALSE")
            return false;
        // $$ names are never set, so they read as NULL.
        if (token == u"NULL" || token.startsWith(u"$$"))
            return std::monostate();
        bool isNumber = false;
        const double number = token.toDouble(&isNumber);
        if (isNumber)
            return number;
        if (token == u"DBMS_DB_VERSION" && accept(QStringLiteral("."))) {
            const QString member = m_at < m_tokens.size() ? m_tokens[m_at++] : QString();
            if (member == u"VERSION")
                return double(PlsqlAssumedVersion);
            if (member == u"RELEASE")
                return double(PlsqlAssumedRelease);
            static const QRegularExpression verLe(QStringLiteral("^VER_LE_(\\d+)(?:_(\\d+))?$"));
            const QRegularExpressionMatch match = verLe.match(member);
            if (match.hasMatch()) {
                const int version = match.captured(1).toInt();
                // Without a release part, any release of that version counts. With 19.0 assumed,
                // VER_LE_19 compares 0 <= 99 and is TRUE, VER_LE_18 is FALSE, and VER_LE_20_1 is
                // TRUE.
                const int release = match.captured(2).isEmpty() ? 99 : match.captured(2).toInt();
                return PlsqlAssumedVersion < version ||
                       (PlsqlAssumedVersion == version && PlsqlAssumedRelease <= release);
            }
        }
        // Any other word, including DBMS_DB_VERSION without a known member, marks the condition
        // malformed.
        m_ok = false;
        return std::monostate();
    }

    // Held by reference, so the token list must outlive the reader.
    const QStringList& m_tokens;
    qsizetype m_at = 0;
    // Cleared on the first error and never set back.
    bool m_ok = true;
};

} // namespace

std::optional<bool> EvaluatePlsqlCondition(const QStringList& tokens) {
    ConditionReader reader(tokens);
    bool ok = false;
    const Value value = reader.read(ok);
    if (!ok)
        return std::nullopt;
    if (const bool* b = std::get_if<bool>(&value))
        return *b;
    // A number, NULL or a malformed condition all give an empty result; the single token 1, for
    // example, gives empty.
    return std::nullopt;
}
