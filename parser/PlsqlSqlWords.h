#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <algorithm>
#include <array>

// Word lists the SQL parser tests tokens against, ignoring case.
namespace PlsqlSqlWords {

// `text` against the keyword `word` ignoring the case of ASCII letters, both folded to lower
// case as Qt's case-insensitive comparison does; without Qt's Unicode tables, since the parser
// asks at nearly every token. Other characters compare by code unit: no keyword holds one.
constexpr int CompareToKeyword(QStringView text, QLatin1StringView word) {
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const qsizetype common = std::min(text.size(), word.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t a = fold(text[i].unicode());
        const char16_t b = fold(char16_t(static_cast<unsigned char>(word[i].toLatin1())));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return text.size() < word.size() ? -1 : (text.size() > word.size() ? 1 : 0);
}

// A list of upper-case words, searched by halves.
template <std::size_t N> class WordList {
public:
    // `words` must be upper case and in the order the case-insensitive comparison gives, which
    // folds to lower case: "_" sorts before the letters.
    constexpr explicit WordList(std::array<QLatin1StringView, N> words)
        : m_words(words) {}

    bool contains(QStringView word) const {
        const auto less = [](QLatin1StringView listed, QStringView text) {
            return CompareToKeyword(text, listed) > 0;
        };
        const auto found = std::lower_bound(m_words.begin(), m_words.end(), word, less);
        return found != m_words.end() && CompareToKeyword(word, *found) == 0;
    }

    // Whether the words are in the order contains() relies on.
    bool isSorted() const {
        return std::is_sorted(m_words.begin(), m_words.end(),
                              [](QLatin1StringView a, QLatin1StringView b) {
                                  return a.compare(b, Qt::CaseInsensitive) < 0;
                              });
    }

private:
    std::array<QLatin1StringView, N> m_words;
};

using namespace Qt::Literals::StringLiterals;

// Words that never stand for a name in an expression: Oracle's reserved words and PL/SQL's
// block words.
inline constexpr WordList Reserved(std::array{
    "ALL"_L1,     "AND"_L1,       "ANY"_L1,       "AS"_L1,      "ASC"_L1,        "BEGIN"_L1,
    "BETWEEN"_L1, "BY"_L1,        "CHECK"_L1,     "CONNECT"_L1, "CONSTRAINT"_L1, "CREATE"_L1,
    "DECLARE"_L1, "DESC"_L1,      "DISTINCT"_L1,  "DROP"_L1,    "ELSE"_L1,       "ELSIF"_L1,
    "END"_L1,     "EXCEPTION"_L1, "FOR"_L1,       "FROM"_L1,    "GROUP"_L1,      "HAVING"_L1,
    "IN"_L1,      "INSERT"_L1,    "INTERSECT"_L1, "INTO"_L1,    "IS"_L1,         "LIKE"_L1,
    "LOOP"_L1,    "MINUS"_L1,     "NOT"_L1,       "OF"_L1,      "ON"_L1,         "OR"_L1,
    "ORDER"_L1,   "SELECT"_L1,    "SET"_L1,       "START"_L1,   "THEN"_L1,       "UNION"_L1,
    "UNIQUE"_L1,  "UPDATE"_L1,    "VALUES"_L1,    "WHEN"_L1,    "WHERE"_L1,      "WITH"_L1});

// Words that start a clause after a table or a select-list item, so they are no alias there.
inline constexpr WordList ClauseWords(std::array{
    "APPLY"_L1,     "BULK"_L1,   "CROSS"_L1,  "DELETE"_L1,    "EXCEPT"_L1, "FETCH"_L1,
    "FULL"_L1,      "INNER"_L1,  "JOIN"_L1,   "LEFT"_L1,      "MERGE"_L1,  "MODEL"_L1,
    "NATURAL"_L1,   "OFFSET"_L1, "OUTER"_L1,  "PARTITION"_L1, "PIVOT"_L1,  "RETURN"_L1,
    "RETURNING"_L1, "RIGHT"_L1,  "SAMPLE"_L1, "UNPIVOT"_L1,   "USING"_L1,  "WINDOW"_L1});

// Names without parentheses that are no column: pseudo-columns and built-in values.
inline constexpr WordList PseudoColumns(std::array{
    "CONNECT_BY_ISCYCLE"_L1, "CONNECT_BY_ISLEAF"_L1, "CURRENT_DATE"_L1, "CURRENT_TIMESTAMP"_L1,
    "DBTIMEZONE"_L1, "LEVEL"_L1, "LOCALTIMESTAMP"_L1, "ORA_ROWSCN"_L1, "ROWID"_L1, "ROWNUM"_L1,
    "SESSIONTIMEZONE"_L1, "SYSDATE"_L1, "SYSTIMESTAMP"_L1, "UID"_L1, "USER"_L1});

} // namespace PlsqlSqlWords
