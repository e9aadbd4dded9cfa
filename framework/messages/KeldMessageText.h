#pragma once

#include <QString>

// A message text as the message function reads it.
struct TKeldMessageParts {
    // The whole text after normalising (NormalizeMessageText).
    QString Text;
    // The key the remembered answer is filed under: the text between "<UNIC" and "UNIC>", or the
    // whole text for a message that is not marked.
    QString Key;
    // What the form shows: the part before "<UNIC" followed by at most 255 characters of what
    // follows "UNIC>"; the whole text for a message that is not marked.
    QString Shown;
    // The text carries "<UNIC" + key + "UNIC>": the user may stop it from being shown again.
    bool Unique = false;
    bool operator==(const TKeldMessageParts&) const = default;
};

// The most characters of the text after "UNIC>" that are shown.
inline constexpr int MessageTailLimit = 255;

// Trims the text; every CR LF becomes "#"; every "##" becomes "#" (one pass from the left, so
// "###" becomes "##"); every backquote is removed; when no CR is left, every "#" becomes CR (a
// text that still holds a CR keeps its "#" as they are); leading and trailing CRs are removed.
QString NormalizeMessageText(const QString& Msg);

// Normalises Msg and splits off its key. The mark counts only when "UNIC>" follows the whole of
// the first "<UNIC" ("<UNIC>" alone is no mark).
TKeldMessageParts SplitMessageText(const QString& Msg);
