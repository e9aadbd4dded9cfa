#pragma once

#include "KeldColors.h"

// Start-up and shut-down of the visual design. The program runs the two initialisations with the
// other units' ones, before any form is built, and FinalizeKeldDesign at the end.
//
// InitializeColorTable: the colour-name table (KeldColorNames.h) is constant data, so form
// resources resolve names through it without further registration; FormsPalette becomes a copy
// of DefaultFormsPalette.
//
// InitializeDesignProfiles: the six DesignObjs are created in kind order, each in the dark
// profile (profiles that existed already are replaced); NewDesign is set and ApplicationHintColor
// becomes 15131353; when the application object exists already, the hint colour is applied at
// once (see ApplyApplicationHintColor).
//
// A host then reads its design files itself (ReadFormsPalette, SetDesignValues ...); KEPParams
// does not, so its forms paint with the dark profile and the default palette.
//
// FinalizeKeldDesign frees the profiles, clearing each slot before its profile is freed.
void InitializeColorTable();
void InitializeDesignProfiles();
void FinalizeKeldDesign();

// The background colour of the application's hints (tool tips).
inline TColor ApplicationHintColor = 0;
// Gives the tool tips of the running application ApplicationHintColor as their background. The
// start-up code calls it after creating the application object when InitializeDesignProfiles ran
// before; without an application object it does nothing.
void ApplyApplicationHintColor();
