#pragma once

#include "KeldDesignKeys.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <optional>

// The built-in design profiles as data: the dark and light profiles, and the eight presets that
// TipDesign 3 to 10 select.

// One field of the dark and light profiles; a light value that is absent leaves the field as it
// is. Every font name of both profiles is DesignDefaultFontName.
struct TDesignFixedValue {
    TDesignField Field;
    qint32 Dark;
    std::optional<qint32> Light;
};
inline constexpr int DesignFixedValueCount = 51;
extern const std::array<TDesignFixedValue, DesignFixedValueCount> DesignFixedValues;
// The font-name fields that the dark and light profiles set.
extern const std::array<QString TDesignObj::*, 6> DesignFontNameFields;

// The presets, as the lines of a profile file in section "[KEP_DESIGN]" with keys ending in
// "DATE". Each row is a key and its value in presets 1 to 8, nullptr where the preset has no such
// line. The value DesignPresetCurrentTip stands for the TipDesign of the profile at the time the
// preset is applied, so that applying it leaves TipDesign as it was (preset 8 carries 2 instead).
inline constexpr int DesignPresetCount = 8;
inline constexpr int DesignPresetLineCount = 62;
inline constexpr const char* DesignPresetCurrentTip = "current";
struct TDesignPresetLine {
    const char* Key;
    std::array<const char*, DesignPresetCount> Values;
};
extern const std::array<TDesignPresetLine, DesignPresetLineCount> DesignPresetLines;

// The key and value lines of preset `preset` (1 to 8), TIPDESIGN_DATE filled in with
// `currentTipDesign`. Any other number gives the empty preset: its only line is
// TIPDESIGN_DATE = `currentTipDesign`, so every other key takes its built-in default and the
// profile keeps the TipDesign that chose it.
QList<QPair<QString, QString>> DesignPresetValues(int preset, int currentTipDesign);
