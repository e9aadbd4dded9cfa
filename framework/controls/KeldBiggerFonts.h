#pragma once

class QWidget;

// Set by a host before its forms are built: every framework control whose font is 8 points uses
// 9 points instead when it is loaded. Off unless a host turns it on.
inline bool BiggerFonts = false;

// What a control does with BiggerFonts when it is loaded: an 8-point font becomes 9 points.
void ApplyBiggerFonts(QWidget* control);
// What a label does when it is loaded: a font of 9 or 10 points becomes 8 points.
void ShrinkLoadedLabelFont(QWidget* label);
