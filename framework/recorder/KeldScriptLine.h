#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Writing the script. Script lines go into the open trace window's log, also while its skip
// switch keeps the trace operations out; while the window is closed nothing is written.

// Adds `line` to the open trace window's log. False when no trace window is open.
bool WriteScriptLine(const QString& line);

// The action line of a control: FormPrefix, the control's name, then each value after "', '",
// and "');". Every value goes through ScriptText. A button named BSave on the top-level form FrmX
// with the values "Click" and "Salveaza" gives
//   "  ExecuteForm(Aliases.KEP.FrmX,'BSave', 'Click', 'Salveaza');"
QString ScriptActionLine(const QWidget* control, const QStringList& values);

// False while the control's form is a titled form (TKeldTitleForm) that is not yet both visible
// and activated: changes a form makes while it is being built and shown are not the user's.
bool RecorderFormReady(const QWidget* control);

// Writes the action line of `control`, followed by `tail`, when RecorderOn is set and the
// control's RecorderFormName is not empty. True when the line was written.
bool RecordAction(const QWidget* control, const QStringList& values,
                  const QString& tail = QString());
