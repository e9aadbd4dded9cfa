#pragma once

#include <functional>
#include <memory>

class QWidget;
class TKeldApplication;
class TKeldTraceWindow;

// Start-up and shut-down of the framework units KEPParams uses.
//
// InitializeUnits runs every unit's initialisation in dependency order, before the application
// object exists; InitializeApplication finishes what needs the application object; FinalizeUnits
// undoes the units in reverse order after the last form is gone.
void InitializeUnits();
void InitializeApplication(TKeldApplication& app);
void FinalizeUnits();

// The trace window the environment asks for, its log already open so that it receives the lines
// of the start-up; null when none is asked for. KEP_TRACE=1 gives one with "Debug" checked (forced,
// so the stopwatch lines come too); KEP_RECORDER=1 sets RecorderOn and gives one that holds the
// recorded script alone. Any other value, or none, leaves the switch off.
std::unique_ptr<TKeldTraceWindow> OpenStartupTraceWindow();

// Runs KEPParams from start to end: the units, the application object, the main form shown (and
// the trace window after it, when asked for), the event loop until the form closes, then the units
// undone; returns the program's exit code.
// `beforeShow`, when given, receives the main form just before it is shown, so that a program
// built around the same start-up (such as a start-up benchmark) can watch it.
int RunKEPParams(int& argc, char** argv, const std::function<void(QWidget*)>& beforeShow = {});
