/*
 * Normalises a message text, then splits it into the key a remembered answer is filed under and
 * the part the form shows; SplitMessageText normalises first, so the marks are searched for in the
 * normalised text.
 */
#include "KeldMessageText.h"

namespace {
const QLatin1StringView uniqueOpen("<UNIC");
const QLatin1StringView uniqueClose("UNIC>");
} // namespace

QString NormalizeMessageText(const QString& Msg) {
    QString text = Msg.trimmed();
    text.replace(QLatin1StringView("\r\n"), QLatin1StringView("#"));
    text.replace(QLatin1StringView("##"), QLatin1StringView("#"));
    text.remove(QLatin1Char('`'));
    if (!text.contains(QLatin1Char('\r')))
        text.replace(QLatin1Char('#'), QLatin1Char('\r'));
    qsizetype first = 0;
    // Only CRs are cut from the ends here; for "\r\rab\r" first stops at 2 and last at 4, leaving
    // "ab".
    while (first < text.size() && text[first] == QLatin1Char('\r'))
        ++first;
    qsizetype last = text.size();
    while (last > first && text[last - 1] == QLatin1Char('\r'))
        --last;
    return text.mid(first, last - first);
}

TKeldMessageParts SplitMessageText(const QString& Msg) {
    TKeldMessageParts parts;
    parts.Text = NormalizeMessageText(Msg);
    parts.Key = parts.Text;
    parts.Shown = parts.Text;
    const qsizetype open = parts.Text.indexOf(uniqueOpen);
    if (open < 0)
        return parts;
    const qsizetype keyStart = open + uniqueOpen.size();
    // Searching from keyStart keeps the "UNIC" inside "<UNIC" from counting as the close, so
    // "<UNIC>" alone is no mark.
    const qsizetype close = parts.Text.indexOf(uniqueClose, keyStart);
    if (close < 0)
        return parts;
    parts.Unique = true;
    parts.Key = parts.Text.mid(keyStart, close - keyStart);
    parts.Shown =
        parts.Text.left(open) + parts.Text.mid(close + uniqueClose.size(), MessageTailLimit);
    return parts;
}
