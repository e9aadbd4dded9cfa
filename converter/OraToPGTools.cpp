#include "OraToPGTools.h"
