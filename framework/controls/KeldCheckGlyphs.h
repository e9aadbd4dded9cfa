#pragma once

#include "KeldImageKinds.h"

#include <QImage>
#include <QRect>
#include <QSize>

// Where the box and the caption of the framework's check boxes and radio buttons go, and the box
// pictures cut from the image source's glyphs. Sizes and positions in logical pixels.

// Frame `index` of a glyph holding `frames` equal frames side by side, with every pixel of the
// colour of the frame's top-left pixel made transparent. Null for a null glyph or a frame
// outside it.
QImage GlyphFrame(const QImage& glyph, int frames, int index);

// The logical size of one of `frames` frames of a glyph (empty for a null glyph).
QSize GlyphFrameSize(const QImage& glyph, int frames);

// The box and the caption's area in a control of size `client`.
struct TKeldCheckLayout {
    QRect Box;
    QRect Text;
};

// A check box: with `boxLeft` the box at the left edge and the caption's area after it, else the
// box at the right edge and the area before it. d = box height - text height: when d < 1 the box
// moves down by -d/2, otherwise the caption's area by d/2.
TKeldCheckLayout CheckBoxLayout(const QSize& client, const QSize& box, int textHeight,
                                bool boxLeft);

// A radio button: the box at the top, at the left edge with `boxLeft`, else at the right edge;
// the caption's area beside it moves down by (box height - text height) / 2.
TKeldCheckLayout RadioButtonLayout(const QSize& client, const QSize& box, int textHeight,
                                   bool boxLeft);

// The image source's picture of a glyph kind; a null image without an image source or picture.
QImage GlifePicture(TKeldGlifeKind kind);
