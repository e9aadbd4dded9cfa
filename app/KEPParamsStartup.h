#pragma once

class TKeldApplication;

// Start-up and shut-down of the framework units KEPParams uses.
//
// InitializeUnits runs every unit's initialisation in dependency order, before the application
// object exists; InitializeApplication finishes what needs the application object; FinalizeUnits
// undoes the units in reverse order after the last form is gone.
void InitializeUnits();
void InitializeApplication(TKeldApplication& app);
void FinalizeUnits();
