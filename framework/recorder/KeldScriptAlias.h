#pragma once

#include <QString>

class QWidget;

// How script lines name forms and controls. The automation tool that runs the script knows the
// program's windows as an alias tree: "Aliases.KEP" and below it the form names, or
// "Aliases.KeldService" for the service program's main form.
//
// A form, for the recorder, is a window or a framework form (TKeldForm) placed inside another
// widget; the recorder knows forms by class name only, so it does not depend on them.

// True when `widget` is a form.
bool IsScriptForm(const QWidget* widget);

// The form a control belongs to: the nearest form holding it (or the form a ScriptFormOverride
// names); nullptr for a control inside no form.
const QWidget* RecorderOwnerForm(const QWidget* control);

// The name of the control's form, or empty while the trace window is closed or when the control
// belongs to no form. A control for which it is empty records nothing.
QString RecorderFormName(const QWidget* control);

// The alias path of a component: the names of the forms above it, as long as its parents are
// forms, each after a ".", under "Aliases.KEP" — or under "Aliases.KeldService" when that path is
// the service main form alone (".ServiceMainForm" in any letter case). A form that has no parent
// gets "Aliases.KEP".
QString ScriptAlias(const QWidget* component);

// The alias the controls placed directly on `form` get: ScriptAlias of such a control.
// "Aliases.KEP.FrmX" for a top-level form FrmX.
QString FormAlias(const QWidget* form);

// The start of an action line: two blanks, "ExecuteForm(", the alias of the control's outermost
// parent below a form, ",'". A control on a top-level form FrmX thus gets
// "  ExecuteForm(Aliases.KEP.FrmX,'". A ScriptFormOverride control gets the prefix of a control
// placed directly on its form.
QString FormPrefix(const QWidget* control);
