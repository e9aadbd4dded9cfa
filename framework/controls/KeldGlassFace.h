#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

// The building of a glass button's face, apart from the widget: the face picture (three state
// frames side by side, each a 3 × 3 grid of equal cells) is stretched to the button as a 9-slice,
// and the glyph frame of the state is put on it. Sizes and positions are logical pixels; the
// images carry their device pixel ratio.

// How the picture selected by a dot type (TipBulina) is set up: "BtnFace1" … "BtnFace19" of the
// graphics source for 1 to 19, the button's own face picture for any other value. Faces 1, 2, 4
// and 5 turn the corner cut off, face 3 turns it on with a 2-pixel cut and mask margins of 8;
// every other face keeps the button's Glyph_Corner, without cut or margins.
struct TKeldGlassFaceChoice {
    // The picture's name; empty for the button's own face picture.
    QString PictureName;
    enum { KeepCorner, CornerOff, CornerOn } Corner = KeepCorner;
    int CornerPoints = 0;
    int MaskMargin = 0;
};
TKeldGlassFaceChoice ChooseGlassFace(int tipBulina);

// The coloured face area of a face picture's frame.
struct TKeldGlassFaceMask {
    QColor Back;
    QColor Face;
    // Fill the area inside the margins with Face.
    bool UseColor = false;
    // Cut the area's corners back to Back in triangles of CornerPoints pixels.
    bool Corner = false;
    int CornerPoints = 0;
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

// One frame of `picture` (0 normal, 1 lighted, 2 pressed) on its coloured ground: a picture-sized
// frame (width / 3 by height) filled with Back; with UseColor the area inside the margins is
// filled with Face and, with Corner, its corners are cut (row i from an edge loses
// CornerPoints − i pixels) and the ground around each outer corner is filled back with Back; the
// picture is drawn over it shifted left by `frame` frames.
QImage GlassFaceFrame(const QImage& picture, int frame, const TKeldGlassFaceMask& mask);

// `frame` stretched to `size` as a 9-slice: the corner cells once, the edge cells repeated along
// their edges, the centre cell over the interior. Repeated cells are cut at the corner cells, so
// the corners stay whole whatever the size.
QImage StretchNineSlice(const QImage& frame, QSize size);

// The glyph frame shown in a state (the state bits of the face cache): 1 for disabled (8), 2 for
// lighted (2), 0 otherwise.
int GlassGlyphFrame(int stateBit);

// Puts frame `frame` of `graphic` (three frames side by side) on `face` at `at`. A graphic with an
// alpha channel is blended as it is; an opaque bitmap is copied with the colour of its top-left
// pixel left out (transparent).
void PutGlassGlyph(QImage& face, const QImage& graphic, int frame, QPoint at);

// Everything one face of the cache is built from.
struct TKeldGlassFaceInput {
    QSize Size;
    qreal DevicePixelRatio = 1;
    // The face picture; null for none: the face is then Back all over.
    QImage Picture;
    TKeldGlassFaceMask Mask;
    // The glyph graphic (three frames); null for none.
    QImage Graphic;
    QPoint GlyphAt;
    // 1 normal, 2 lighted, 4 pressed, 8 disabled (drawn on the normal ground).
    int StateBit = 1;
};
QImage BuildGlassFace(const TKeldGlassFaceInput& in);
