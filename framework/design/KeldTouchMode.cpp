/*
 * Defines the process-wide touch-mode switch, off until a host sets it.
 */
#include "KeldTouchMode.h"

bool TouchMode = false;
