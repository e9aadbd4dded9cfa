#pragma once

#include <functional>

class QWidget;
class TKeldApplication;

// Start-up and shut-down of the framework units KEPParams uses.
//
// InitializeUnits runs every unit's initialisation in dependency order, before the application
// object exists; InitializeApplication finishes what needs the application object; FinalizeUnits
// undoes the units in reverse order after the last form is gone.
void InitializeUnits();
void InitializeApplication(TKeldApplication& app);
void FinalizeUnits();

// Runs KEPParams from start to end: the units, the application object, the main form shown, the
// event loop until the form closes, then the units undone; returns the program's exit code.
// KEP_LANGUAGE in the environment chooses the language (ApplyLanguageFromEnvironment): a value
// that is not a language code is reported on standard error and ends the program with status 2
// before anything starts.
// `beforeShow`, when given, receives the main form just before it is shown, so that a program
// built around the same start-up (such as a start-up benchmark) can watch it.
int RunKEPParams(int& argc, char** argv, const std::function<void(QWidget*)>& beforeShow = {});
