#pragma once

#include "KeldRecorderSwitches.h"
#include "KeldTraceLog.h"

// Gives the interaction recorder's switches their start values and closes the trace log, so that
// no test sees what the one before it left. For tests linking kep_recorder (or a library that
// uses it); call it from init() and cleanup().
inline void ResetRecorderSwitches() {
    CloseTraceLog();
    RecorderOn = false;
    AutomationMode = false;
    DumpControlsOnShow = false;
    DumpNamesOnly = false;
    NoShowLines = false;
    DumpedForms.clear();
    DumpRepeatCount = 0;
}
