#pragma once

#include "KeldTouchButton.h"

// The framework's glass button: a scalable face picture (the dot type's "BtnFace<n>" or
// Glyph_BtnFace) stretched to the button as a 9-slice, the glyph (Glyph_Pict, or the kind's glass
// picture) laid out beside the caption as touch buttons do.
//
// Faces are cached: FaceStatus holds a bit per state whose face is built (1 normal, 2 lighted,
// 4 pressed, 8 disabled), the faces sitting side by side in one image four buttons wide. A face
// is built when its state is first shown; everything that changes a face (glyph and face
// settings, kind, dot type, size, colours, a glyph moved by the caption or layout) clears
// FaceStatus, ChangeBulina does not.
class TKeldGlassButton : public TKeldTouchButton {
    Q_OBJECT
    Q_PROPERTY(QImage Glyph_Pict READ Glyph_Pict WRITE setGlyph_Pict NOTIFY glyph_PictChanged)
    Q_PROPERTY(
        QImage Glyph_BtnFace READ Glyph_BtnFace WRITE setGlyph_BtnFace NOTIFY glyph_BtnFaceChanged)
    Q_PROPERTY(bool Glyph_UseColor READ Glyph_UseColor WRITE setGlyph_UseColor NOTIFY
                   glyph_UseColorChanged)
    Q_PROPERTY(uint Glyph_MaskColor READ Glyph_MaskColor WRITE setGlyph_MaskColor NOTIFY
                   glyph_MaskColorChanged)
    Q_PROPERTY(bool Glyph_Corner READ Glyph_Corner WRITE setGlyph_Corner NOTIFY glyph_CornerChanged)

public:
    explicit TKeldGlassButton(QWidget* parent = nullptr);
    TKeldGlassButton(QWidget* parent, TKeldButtonKind kind);

    // The glyph graphic: three frames side by side (normal, disabled, lighted).
    QImage Glyph_Pict() const { return fPict; }
    void setGlyph_Pict(const QImage& picture);
    // The face picture for dot types outside 1 to 19: three state frames side by side (normal,
    // lighted, pressed), each a 3 × 3 grid of equal cells.
    QImage Glyph_BtnFace() const { return fButtonFace; }
    void setGlyph_BtnFace(const QImage& face);
    // Fill the face's coloured area with Glyph_MaskColor + 1.
    bool Glyph_UseColor() const { return FUseColor; }
    void setGlyph_UseColor(bool use);
    TColor Glyph_MaskColor() const { return fMaskColor; }
    void setGlyph_MaskColor(TColor color);
    void setGlyph_MaskColor(const QString& color) { setGlyph_MaskColor(StringToColor(color)); }
    bool Glyph_Corner() const { return fCorner; }
    void setGlyph_Corner(bool corner);

    // Changes the dot type without repainting or rebuilding the cached faces.
    void ChangeBulina(int value);
    void setTipBulina(int tip) override;

    int FaceStatus() const { return m_faceStatus; }

    void DrawButton(QPainter& painter, const TKeldButtonPaintState& state) override;

    // The colour of the face's coloured area, as last painted.
    TColor FaceColor = 0;
    // Show the image source's navigation glyph instead of the kind's.
    bool IsNavBtn = false;
    // Rebuild the cached faces at the next paint.
    bool ForceRedraw = false;

signals:
    void glyph_PictChanged(const QImage& picture);
    void glyph_BtnFaceChanged(const QImage& face);
    void glyph_UseColorChanged(bool use);
    void glyph_MaskColorChanged(TColor color);
    void glyph_CornerChanged(bool corner);

protected:
    void FaceChanged() override;

private:
    // The glyph graphic of the button: the navigation glyph, Glyph_Pict, or the kind's picture.
    QImage glyphGraphic() const;
    // Builds the face of `stateBit` into its slot of the cache unless it is there.
    void ensureFace(int stateBit, int index, QPoint glyphAt, const QImage& graphic);

    QImage fPict;
    QImage fButtonFace;
    bool FUseColor = false;
    TColor fMaskColor = 0;
    bool fCorner = false;
    int fCornerPoints = 0;
    int MaskLeft = 0;
    int MaskRight = 0;
    int MaskTop = 0;
    int MaskBott = 0;
    int m_faceStatus = 0;
    // The cached faces side by side (FGlifa): normal, lighted, pressed, disabled.
    QImage FGlifa;
    // Where the cached faces have their glyph, and which glyph.
    QPoint m_facesGlyphAt;
    qint64 m_facesGraphic = 0;
};
