#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

// A text value as the table storage holds it: either compact (one byte per character, Latin-1) or
// UTF-16. Comparisons go by UTF-16 code units, ignoring letter case by Unicode case folding when
// asked, without building a QString.
//
// The storage keeps a text compact only when every character is in U+0001..U+00FF and is not the
// micro sign U+00B5: Qt folds that one character differently in Latin-1 and UTF-16 comparisons,
// and an index needs one consistent order.
struct TKeldTextView {
    const char* Latin1 = nullptr;    // set for compact text
    const char16_t* Utf16 = nullptr; // set otherwise (may be null for empty text)
    qsizetype Length = 0;

    static TKeldTextView Of(QStringView text) { return {nullptr, text.utf16(), text.size()}; }

    bool IsCompact() const { return Latin1 != nullptr; }
    QString ToString() const {
        return Latin1 ? QString::fromLatin1(Latin1, Length)
                      : QString(reinterpret_cast<const QChar*>(Utf16), Length);
    }

    // <0, 0 or >0.
    int Compare(const TKeldTextView& other, Qt::CaseSensitivity cs) const {
        if (Latin1) {
            const QLatin1StringView self(Latin1, Length);
            return other.Latin1 ? self.compare(QLatin1StringView(other.Latin1, other.Length), cs)
                                : self.compare(QStringView(other.Utf16, other.Length), cs);
        }
        const QStringView self(Utf16, Length);
        return other.Latin1 ? self.compare(QLatin1StringView(other.Latin1, other.Length), cs)
                            : self.compare(QStringView(other.Utf16, other.Length), cs);
    }

    bool StartsWith(const TKeldTextView& prefix, Qt::CaseSensitivity cs) const {
        if (prefix.Length > Length)
            return false;
        TKeldTextView head = *this;
        head.Length = prefix.Length;
        return head.Compare(prefix, cs) == 0;
    }

    // Whether `text` is stored compact (see above).
    static bool FitsCompact(QStringView text) {
        for (const QChar ch : text) {
            const char16_t unit = ch.unicode();
            if (unit == 0 || unit > 0xFF || unit == 0xB5)
                return false;
        }
        return true;
    }
};
