#pragma once

// The framework's unit initialisation for KEPParams, in dependency order; runs before the
// application object exists.
void InitializeUnits();
