#pragma once

#include "KeldButtonKind.h"

#include <QLatin1StringView>

// The name of a button kind as written in source and form resources: "mkFirst" … "mkColorPicker".
QLatin1StringView ButtonKindName(TKeldButtonKind kind);
