/*
 * Builds the recorder's script lines and writes them to the trace window's log. RecordAction
 * checks RecorderOn and the control's form name. It then has ScriptActionLine join FormPrefix, the
 * control's name and each value through ScriptText, and passes the line to WriteScriptLine.
 * RecorderFormReady answers on its own whether a control's form is past being built.
 */
#include "KeldScriptLine.h"

#include "KeldRecorderSwitches.h"
#include "KeldScriptAlias.h"
#include "KeldScriptText.h"
#include "KeldTraceLog.h"

#include <QVariant>
#include <QWidget>

bool WriteScriptLine(const QString& line) {
    TKeldTraceLog* log = OpenTraceWindow();
    if (!log)
        return false;
    log->AddLine(line);
    return true;
}

QString ScriptActionLine(const QWidget* control, const QStringList& values) {
    QString line = FormPrefix(control) + ScriptText(control->objectName());
    for (const QString& value : values)
        line += QStringLiteral("', '") + ScriptText(value);
    return line + QStringLiteral("');");
}

bool RecorderFormReady(const QWidget* control) {
    const QWidget* form = RecorderOwnerForm(control);
    if (!form || !form->inherits("TKeldTitleForm"))
        return true;
    // A titled form that is already visible but not yet activated still returns false.
    return form->isVisible() && form->property("Activated").toBool();
}

bool RecordAction(const QWidget* control, const QStringList& values, const QString& tail) {
    if (!RecorderOn || RecorderFormName(control).isEmpty())
        return false;
    return WriteScriptLine(ScriptActionLine(control, values) + tail);
}
