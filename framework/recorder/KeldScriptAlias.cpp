/*
 * Works out how script lines name forms and controls. A form is a window or a TKeldForm, and a
 * ScriptFormOverride control may name its own form instead. formPath builds the dotted chain of
 * nested forms, and aliasOf puts it under the service root or the main program root. ScriptAlias,
 * FormAlias and FormPrefix all build on these two, so the listing and the action lines use the
 * same paths.
 */
#include "KeldScriptAlias.h"

#include "KeldScriptFormOverride.h"
#include "KeldTraceLog.h"

#include <QWidget>

namespace {
const QString scriptStart = QStringLiteral("  ExecuteForm(");
const QString serviceMainForm = QStringLiteral(".SERVICEMAINFORM");

// Null when the control is not a ScriptFormOverride.
const QWidget* overriddenForm(const QWidget* control) {
    const auto* target = dynamic_cast<const ScriptFormOverride*>(control);
    return target ? target->ScriptForm() : nullptr;
}

// The names of `form` and of the forms above it, as long as they are forms, each after a ".".
QString formPath(const QWidget* form) {
    QString path;
    // The climb stops at the first parent that is not a form. For a window FrmX holding a
    // TKeldForm FrmY, FrmY gives ".FrmX.FrmY".
    for (const QWidget* at = form; at && IsScriptForm(at); at = at->parentWidget())
        path.prepend(QLatin1Char('.') + at->objectName());
    return path;
}

QString aliasOf(const QString& path) {
    // The comparison is done in upper case, so ".ServiceMainForm" in any letter case goes under
    // the service root.
    if (path.toUpper() == serviceMainForm)
        return QStringLiteral("Aliases.KeldService") + path;
    return QStringLiteral("Aliases.KEP") + path;
}
} // namespace

bool IsScriptForm(const QWidget* widget) {
    return widget->isWindow() || widget->inherits("TKeldForm");
}

const QWidget* RecorderOwnerForm(const QWidget* control) {
    if (const QWidget* form = overriddenForm(control))
        return form;
    // The search starts at the parent, so for a form itself it returns the form around it, not the
    // form.
    for (const QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        if (IsScriptForm(parent))
            return parent;
    }
    return nullptr;
}

QString RecorderFormName(const QWidget* control) {
    // An empty name here makes callers record nothing for the control.
    if (!OpenTraceWindow() || !control)
        return {};
    const QWidget* form = RecorderOwnerForm(control);
    return form ? form->objectName() : QString();
}

QString ScriptAlias(const QWidget* component) {
    const QWidget* parent = component->parentWidget();
    // A component without a form parent gets an empty path and so "Aliases.KEP" alone.
    return aliasOf(parent && IsScriptForm(parent) ? formPath(parent) : QString());
}

QString FormAlias(const QWidget* form) {
    return aliasOf(formPath(form));
}

QString FormPrefix(const QWidget* control) {
    // An overriding control is addressed as a control placed on its form would be.
    if (const QWidget* form = overriddenForm(control))
        return scriptStart + FormAlias(form) + QStringLiteral(",'");
    const QWidget* top = control;
    // The loop climbs to the outermost ancestor whose parent is a form. A button on Panel1 of FrmX
    // stops at Panel1, whose alias is "Aliases.KEP.FrmX".
    while (top->parentWidget() && !IsScriptForm(top->parentWidget()))
        top = top->parentWidget();
    return scriptStart + ScriptAlias(top) + QStringLiteral(",'");
}
