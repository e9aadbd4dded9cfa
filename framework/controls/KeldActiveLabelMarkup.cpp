/*
 * Parses the active label markup in one left-to-right pass. Parser holds the current font, the
 * shadow and blink switches and the word being collected; run appends ordinary characters to the
 * word and, at a control character, closes the word and lets act handle it, and act may consume
 * following characters by returning a later index. addWord puts each word in the last row,
 * creating the first row lazily, and records the hot-key place. EscapeActiveLabelMarkup writes
 * plain text so this parser shows it unchanged.
 */
#include "KeldActiveLabelMarkup.h"

#include "KeldColorNames.h"

#include <algorithm>
#include <utility>

namespace {

// The rows of ColorNameMap the "@" code may pick: the framework's colours, the system colours and
// clBlack ... clTeal.
constexpr int LastMarkupColorRow = 48;
// Sizes are clamped to what a label can show: a caption may carry a user's text.
constexpr int LargestMarkupSize = 200;

// Only ASCII digits count, so other Unicode digits stay plain text.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

class Parser {
public:
    Parser(const QString& caption, const TKeldMarkupFont& font)
        : m_caption(caption)
        , m_font(font) {}

    // Example: "a$1b" closes "a" at "$", act turns bold on and skips the "1", and "b" becomes a
    // bold word, giving one row of two words.
    TKeldActiveLabelText run() {
        const qsizetype size = m_caption.size();
        for (qsizetype i = 0; i < size; ++i) {
            const QChar c = m_caption[i];
            // act reads the character after a control, so a control in last place is taken as text
            // and that read never passes the end.
            const bool last = i == size - 1;
            if (c == u'\\' && last)
                break;
            if (last || !isControl(c)) {
                m_word += c;
                continue;
            }
            // Captured before endWord clears the word; the CR case needs it.
            const bool wordWasEmpty = m_word.isEmpty();
            endWord();
            i = act(c, i, wordWasEmpty);
        }
        endWord();
        return std::move(m_text);
    }

private:
    static bool isControl(QChar c) {
        return c == u'\r' || c == u'$' || c == u'%' || c == u'~' || c == u'&' || c == u'@' ||
               c == u'^' || c == u'\\';
    }

    // Acts on the control character `c` at `i`, not the caption's last; returns the index of the
    // last character it consumed.
    qsizetype act(QChar c, qsizetype i, bool wordWasEmpty) {
        switch (c.unicode()) {
        case u'\r':
            // An empty word before CR, as in "\r\r" or a caption starting with CR, becomes a
            // space, so no row is left without words.
            if (wordWasEmpty)
                addWord(QStringLiteral(" "), m_shadow, m_blinking);
            m_text.Rows.append(QList<TKeldMarkupWord>());
            addWord(QStringLiteral(" "), false, false);
            return i;
        case u'$':
            setStyle(m_caption[i + 1]);
            return i + 1;
        case u'%':
            m_shadow = !m_shadow;
            return i;
        case u'~':
            m_blinking = !m_blinking;
            return i;
        case u'&':
            m_shortcutNext = true;
            return i;
        case u'@': {
            qsizetype end = i + 1;
            // No digits read as 0 and a too large number reads as -1, which the range check
            // rejects, leaving the colour unchanged.
            const int row = readNumber(end);
            if (row >= 0 && row <= LastMarkupColorRow)
                m_font.Color = ColorNameMap[size_t(row)].Value;
            // Returns the last digit's index so the loop's increment lands on the first non-digit.
            return end - 1;
        }
        case u'^': {
            qsizetype end = i + 1;
            if (end < m_caption.size() && isDigit(m_caption[end])) {
                const int points = readNumber(end);
                // Example: "^0" gives 1 point and "^99999" gives 200.
                m_font.Size =
                    points < 0 ? LargestMarkupSize : std::clamp(points, 1, LargestMarkupSize);
            }
            return end - 1;
        }
        default: // "\": the next character is text
            // An escaped character starts a new word because endWord already ran: "ab\$c" gives
            // the words "ab" and "$c".
            m_word += m_caption[i + 1];
            return i + 1;
        }
    }

    // Styles accumulate across codes; any other character, a digit such as "5" too, clears all
    // four.
    void setStyle(QChar code) {
        switch (code.unicode()) {
        case u'1':
            m_font.Bold = true;
            break;
        case u'2':
            m_font.Italic = true;
            break;
        case u'3':
            m_font.Underline = true;
            break;
        case u'4':
            m_font.StrikeOut = true;
            break;
        default:
            m_font.Bold = m_font.Italic = m_font.Underline = m_font.StrikeOut = false;
        }
    }

    // The number of the digits from `at`, moving `at` past them; 0 without digits. Numbers too
    // large for an int read as -1 (no colour row, no sensible size).
    int readNumber(qsizetype& at) const {
        qint64 value = 0;
        bool tooLarge = false;
        for (; at < m_caption.size() && isDigit(m_caption[at]); ++at) {
            value = value * 10 + (m_caption[at].unicode() - u'0');
            tooLarge = tooLarge || value > 0xFFFF;
        }
        return tooLarge ? -1 : int(value);
    }

    void endWord() {
        if (m_word.isEmpty())
            return;
        // std::exchange hands over the word's text and leaves m_word empty for the next word.
        addWord(std::exchange(m_word, {}), m_shadow, m_blinking);
    }

    void addWord(const QString& text, bool shadow, bool blinking) {
        if (m_text.Rows.isEmpty())
            m_text.Rows.append(QList<TKeldMarkupWord>());
        QList<TKeldMarkupWord>& row = m_text.Rows.last();
        // The space words CR adds never take the hot key, so "&" before CR marks the first real
        // word of the new row; its index is the row's size before the append.
        if (m_shortcutNext && text != u" ") {
            m_text.ShortcutRow = int(m_text.Rows.size() - 1);
            m_text.ShortcutWord = int(row.size());
            m_shortcutNext = false;
        }
        row.append({text, m_font, shadow, blinking});
    }

    // A reference: the caption must outlive the Parser, which ParseActiveLabelMarkup keeps only
    // for the call.
    const QString& m_caption;
    TKeldMarkupFont m_font;
    TKeldActiveLabelText m_text;
    QString m_word;
    bool m_shadow = false;
    bool m_blinking = false;
    bool m_shortcutNext = false;
};

} // namespace

TKeldActiveLabelText ParseActiveLabelMarkup(const QString& caption, const TKeldMarkupFont& font) {
    // A fresh Parser for each call, so no state carries over between captions.
    return Parser(caption, font).run();
}

// Example: "50%" becomes "50\%", which the parser reads back as "50" and "%". CR is left bare so
// it still starts a new row; the reserve covers the case where every character is escaped.
QString EscapeActiveLabelMarkup(const QString& plain) {
    QString escaped;
    escaped.reserve(plain.size() * 2);
    for (const QChar c : plain) {
        if (c != QChar(13) && QStringView(u"$%~&@^\\").contains(c))
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}
