#pragma once

#include "KeldButtonKind.h"

#include <QColor>
#include <QFont>
#include <QGradientStops>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

// What a glass button shows, worked out from its state before anything is drawn, so that the
// face's geometry and colours can be checked without pixels. TKeldGlassButton takes the state at
// the start of every paint, works the face out with GlassFace and paints that.

// Where the glyph sits beside the caption: left of it, or right of it.
enum class TKeldGlassGlyphSide { Left, Right };

// The state of a glass button that its face depends on.
struct TKeldGlassFaceState {
    QSize Size;
    // The button's colour as painted in the normal state (the parent's colour already taken in
    // for a button that has the system button face).
    QColor Color;
    QColor FontColor;
    bool Enabled = true;
    bool Down = false;
    bool Hovered = false;
    bool Focused = false;
    bool LightButton = true;
    bool CaptionVisible = true;
    bool Centered = false;
    TKeldGlassGlyphSide GlyphSide = TKeldGlassGlyphSide::Left;
    TKeldButtonKind Kind = mkCustom;
    QString Caption;
    QFont Font;
};

// The face of one state at one size: everything a paint draws, in drawing order.
struct TKeldGlassFace {
    // The rounded body, inset by half a pixel so that its one-pixel outline falls on whole
    // pixels; its corners have the radius CornerRadius.
    QRectF Body;
    qreal CornerRadius = 0;
    // The body's colour in this state; the body is filled with a vertical gradient of Gradient
    // (top to bottom) and outlined in Outline.
    QColor Face;
    QGradientStops Gradient;
    QColor Outline;
    // The kind's picture, drawn into GlyphBox when ShowGlyph.
    bool ShowGlyph = false;
    TKeldButtonKind Kind = mkCustom;
    QRectF GlyphBox;
    // The caption, centred in TextBox in Text with its hot key underlined, when ShowText.
    bool ShowText = false;
    QString Caption;
    QFont Font;
    QColor Text;
    QRect TextBox;
    // A dotted rounded frame in Text inside the body, when the button has the focus.
    bool ShowFocus = false;
    QRectF FocusFrame;
};

TKeldGlassFace GlassFace(const TKeldGlassFaceState& state);
