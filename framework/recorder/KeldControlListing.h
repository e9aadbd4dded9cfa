#pragma once

#include <QString>

class QWidget;

// The control listing of a data edit form, for the automation tool: a script procedure that maps
// each control's name to its object in the alias tree.
//
// Nothing is written, and nothing counted, while the trace window is closed. With DumpNamesOnly
// the listing is the line "= " + the form's name. A form already in DumpedForms (letter case
// aside) is not listed again; DumpRepeatCount counts such shows. Otherwise the form's name is
// added to DumpedForms and the procedure is written:
//   " "
//   "Procedure FrmX(ObjName, Valoare, Obs : String);"
//   "Var Obj: OBjects;"
//   "begin "
//   "  Case ObjName of "
//   one entry per listed control (ControlListingEntry), sorted ignoring letter case, each once
//   "  end;"
//   "  SolveObj(Obj, Obj.ClassName, Valoare, Obs);"
//   "end; "
void VomitaControale(const QWidget* form);

// True for the controls the listing names: list boxes and list views, edits and memos, framework
// radio groups (TKeldRadioGroup), combo boxes, string grids (table widgets), framework data grids
// (TKeldDBGrid), framework check boxes (TKeldActiveCheckBox) and push buttons (the framework's
// buttons among them). Only named controls are listed, and not the toolkit's own inner widgets
// (named "qt_...").
bool IsListedControl(const QWidget* control);

// The listing's entry of a control of `form`: six blanks, the name in upper case between single
// quotes, " :", a tab, " Obj := ", the form's FormAlias (the alias its action lines use), then the
// names of the control's parents below the form (the toolkit's inner widgets left out) and of the
// control itself, each after a ".", then ";   // " and the control's class name. For a glass
// button BSave on Panel1 of the top-level form FrmX:
//   "      'BSAVE' :\t Obj := Aliases.KEP.FrmX.Panel1.BSave;   // TKeldGlassButton"
QString ControlListingEntry(const QWidget* form, const QWidget* control);
