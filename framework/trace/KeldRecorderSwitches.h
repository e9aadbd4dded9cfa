#pragma once

#include <QStringList>

// The switches of automated runs and of the interaction recorder. They live beside the trace log
// because the message function and the trace window read them without widgets. All are false or
// empty at start; only a host program sets them.

// User actions are written into the trace window as script lines.
inline bool RecorderOn = false;
// The program is driven by an automation tool: forms announce themselves, stored layouts are
// neither read nor written, and messages with at most one button may be skipped.
inline bool AutomationMode = false;
// With AutomationMode, a data edit form lists its controls when it is shown.
inline bool DumpControlsOnShow = false;
// The control listing is reduced to one line with the form's name.
inline bool DumpNamesOnly = false;
// No form-shown lines are written.
inline bool NoShowLines = false;
// Names of the forms already listed.
inline QStringList DumpedForms;
// Counts shows of forms that were already listed.
inline int DumpRepeatCount = 0;
