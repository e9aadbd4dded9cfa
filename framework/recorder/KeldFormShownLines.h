#pragma once

#include <QString>

class QWidget;

// How forms announce themselves to the automation tool (with AutomationMode).

// The mark a shown form's caption ends with, which the tool waits for.
inline const QString ReadyMark = QStringLiteral("**ReadyToGo");

// Makes the form's caption end with ReadyMark, once: a caption that ends with it stays as it is,
// and a mark left earlier inside a caption the form changed since is taken out first.
void AppendReadyMark(QWidget* form);

// The caption without ReadyMark and the (at most 254) characters after it.
QString CaptionWithoutReadyMark(const QString& caption);

// The form-shown line: with AutomationMode, an open trace window and NoShowLines off, the line
// "  WaitFor(" + ScriptAlias + ",'" + form name + "', '" + caption + "');" when RecorderOn is set,
// else the caption alone; the caption is taken without ReadyMark. True when a line was written.
bool WriteFormShownLine(const QWidget* form);
