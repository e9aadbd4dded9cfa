/*
 * Handles a form's ready mark and writes the line that tells the automation tool a form is shown.
 * WriteFormShownLine strips the mark from the caption before writing it, whether as a WaitFor line
 * or as plain text.
 */
#include "KeldFormShownLines.h"

#include "KeldRecorderSwitches.h"
#include "KeldScriptAlias.h"
#include "KeldScriptLine.h"
#include "KeldScriptText.h"
#include "KeldTraceLog.h"

#include <QWidget>

namespace {
// How much of the caption goes with the mark: the mark and what the form put after it.
constexpr int markedLength = 255;
} // namespace

void AppendReadyMark(QWidget* form) {
    QString caption = form->windowTitle();
    // Returns early so a repeated call does not stack marks.
    if (caption.endsWith(ReadyMark))
        return;
    // Removes every earlier copy of the mark, so the caption ends up with exactly one.
    caption.remove(ReadyMark);
    form->setWindowTitle(caption + ReadyMark);
}

QString CaptionWithoutReadyMark(const QString& caption) {
    const qsizetype at = caption.indexOf(ReadyMark);
    if (at < 0)
        return caption;
    // Removes up to 255 characters starting at the mark, fewer if the caption ends sooner. Only
    // the first mark is found, and the text before it stays.
    return QString(caption).remove(at, markedLength);
}

bool WriteFormShownLine(const QWidget* form) {
    if (!AutomationMode || NoShowLines || !OpenTraceWindow())
        return false;
    const QString caption = CaptionWithoutReadyMark(form->windowTitle());
    // With the recorder off, the tool gets the bare caption instead of a WaitFor call.
    if (!RecorderOn)
        return WriteScriptLine(caption);
    return WriteScriptLine(QStringLiteral("  WaitFor(") + ScriptAlias(form) + QStringLiteral(",'") +
                           ScriptText(form->objectName()) + QStringLiteral("', '") +
                           ScriptText(caption) + QStringLiteral("');"));
}
