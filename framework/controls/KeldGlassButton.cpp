/*
 * Draws the glass button through a face cache of four slots. DrawButton works out the back colour,
 * the face colour, the glyph graphic and the glyph's place in the caption layout. It clears
 * m_faceStatus when any of these differ from what the cached faces were built with, asks
 * ensureFace for the current state's slot, copies that slot onto the button and then draws the
 * caption. ensureFace reallocates the cache at the button's device-pixel size when needed and
 * builds a missing face with BuildGlassFace. Setters only store their value, clear m_faceStatus
 * and schedule a repaint.
 */
#include "KeldGlassButton.h"

#include "KeldButtonCaption.h"
#include "KeldButtonPictures.h"
#include "KeldGlassFace.h"
#include "KeldImageSource.h"
#include "KeldPropertyChange.h"

#include <QPainter>

namespace {
// The face cache's slot and bit of a state.
struct FaceSlot {
    int Index;
    int Bit;
};
// Disabled outranks pressed and pressed outranks lighted, so a disabled button held down shows
// slot 3; each bit is 1 << Index.
FaceSlot faceSlot(const TKeldButtonPaintState& state, bool pressed) {
    if (!state.Enabled)
        return {3, 8};
    if (pressed)
        return {2, 4};
    if (state.Lighted)
        return {1, 2};
    return {0, 1};
}
} // namespace

TKeldGlassButton::TKeldGlassButton(QWidget* parent)
    : TKeldTouchButton(parent) {}

TKeldGlassButton::TKeldGlassButton(QWidget* parent, TKeldButtonKind kind)
    : TKeldTouchButton(parent, kind) {}

void TKeldGlassButton::FaceChanged() {
    // Clears every bit but keeps the cache image, so each face is rebuilt the next time its state
    // is shown.
    m_faceStatus = 0;
}

void TKeldGlassButton::setGlyph_Pict(const QImage& picture) {
    // QImage equality compares contents, so setting an equal picture again triggers no rebuild.
    if (fPict == picture)
        return;
    fPict = picture;
    m_faceStatus = 0;
    update();
    emit glyph_PictChanged(fPict);
}

void TKeldGlassButton::setGlyph_BtnFace(const QImage& face) {
    if (fButtonFace == face)
        return;
    fButtonFace = face;
    m_faceStatus = 0;
    update();
    emit glyph_BtnFaceChanged(fButtonFace);
}

void TKeldGlassButton::setGlyph_UseColor(bool use) {
    if (!ChangeValue(FUseColor, use))
        return;
    m_faceStatus = 0;
    update();
    emit glyph_UseColorChanged(use);
}

void TKeldGlassButton::setGlyph_MaskColor(TColor color) {
    if (!ChangeValue(fMaskColor, color))
        return;
    m_faceStatus = 0;
    update();
    emit glyph_MaskColorChanged(color);
}

void TKeldGlassButton::setGlyph_Corner(bool corner) {
    if (!ChangeValue(fCorner, corner))
        return;
    m_faceStatus = 0;
    update();
    emit glyph_CornerChanged(corner);
}

void TKeldGlassButton::ChangeBulina(int value) {
    if (ChangeValue(FBulina, value))
        emit tipBulinaChanged(value);
}

void TKeldGlassButton::setTipBulina(int tip) {
    // The bits are cleared before the base setter runs, so the next paint builds faces for the new
    // dot type.
    if (tip == TipBulina())
        return;
    m_faceStatus = 0;
    TKeldTouchButton::setTipBulina(tip);
}

QImage TKeldGlassButton::glyphGraphic() const {
    if (IsNavBtn)
        return ImageSource ? ButtonPictureImage(ImageSource->GrafSource()->NavBtn()) : QImage();
    // An explicit Glyph_Pict wins. A custom kind or a missing image source also returns fPict,
    // which may be null, meaning no glyph.
    if (!fPict.isNull() || Kind() == mkCustom || !ImageSource)
        return fPict;
    return ButtonPictureImage(ImageSource->BtnGraf()->BtnGetGraphic(Kind()));
}

void TKeldGlassButton::ensureFace(int stateBit, int index, QPoint glyphAt, const QImage& graphic) {
    const qreal dpr = devicePixelRatioF();
    // The cache is in device pixels: a 100×30 button at ratio 1.5 has 150×45 slots in a 600×45
    // image.
    const QSize slotSize(qRound(width() * dpr), qRound(height() * dpr));
    // A cache of another size (the button moved to a screen of another pixel ratio) holds no
    // face that fits.
    if (FGlifa.size() != QSize(4 * slotSize.width(), slotSize.height())) {
        FGlifa =
            QImage(4 * slotSize.width(), slotSize.height(), QImage::Format_ARGB32_Premultiplied);
        FGlifa.fill(Qt::transparent);
        m_faceStatus = 0;
    }
    if (m_faceStatus & stateBit)
        return;
    m_faceStatus |= stateBit;

    // Every paint starts from no corner cut and no margins; the dot type may set them.
    fCornerPoints = 0;
    MaskLeft = MaskRight = MaskTop = MaskBott = 0;
    // Dot types 1 to 19 name their own picture with their own corner and margins; any other type
    // uses Glyph_BtnFace with no margins.
    const TKeldGlassFaceChoice choice = ChooseGlassFace(TipBulina());
    QImage picture = fButtonFace;
    if (!choice.PictureName.isEmpty()) {
        picture = ImageSource
                      ? ButtonPictureImage(ImageSource->GrafSource()->Picture(choice.PictureName))
                      : QImage();
        // A dot type that fixes the corner overwrites fCorner itself, so Glyph_Corner then reports
        // the dot type's choice.
        if (choice.Corner == TKeldGlassFaceChoice::CornerOff)
            fCorner = false;
        if (choice.Corner == TKeldGlassFaceChoice::CornerOn)
            fCorner = true;
        fCornerPoints = choice.CornerPoints;
        MaskLeft = MaskRight = MaskTop = MaskBott = choice.MaskMargin;
    }

    TKeldGlassFaceInput in;
    in.Size = size();
    in.DevicePixelRatio = dpr;
    in.Picture = picture;
    in.Mask.Back = ToQColor(BackColor);
    in.Mask.Face = ToQColor(FaceColor);
    in.Mask.UseColor = FUseColor;
    in.Mask.Corner = fCorner;
    in.Mask.CornerPoints = fCornerPoints;
    in.Mask.Left = MaskLeft;
    in.Mask.Right = MaskRight;
    in.Mask.Top = MaskTop;
    in.Mask.Bottom = MaskBott;
    in.Graphic = graphic;
    in.GlyphAt = glyphAt;
    // The state bit picks both the face frame and the glyph frame inside BuildGlassFace.
    in.StateBit = stateBit;
    // The cache is kept in device pixels.
    QImage face = BuildGlassFace(in);
    face.setDevicePixelRatio(1);

    QPainter slot(&FGlifa);
    // Source mode replaces the slot's old pixels, transparent ones included, instead of blending
    // over a stale face.
    slot.setCompositionMode(QPainter::CompositionMode_Source);
    // Slot n starts n slot-widths in: with 150-pixel slots the pressed face (2) starts at x 300.
    slot.drawImage(QPoint(index * slotSize.width(), 0), face);
}

void TKeldGlassButton::DrawButton(QPainter& painter, const TKeldButtonPaintState& state) {
    // Glass shows its panel's colour around the face whatever its own colour.
    TColor back = Color();
    // A ForcedColor of 1 or more is used as is; otherwise PanelColor gets the chance to replace
    // the button's own colour.
    if (ForcedColor >= 1)
        back = ForcedColor;
    else
        PanelColor(parentWidget(), back);
    // The back colour is the ground of every face, so a new one makes all cached faces stale.
    if (BackColor != back) {
        BackColor = back;
        m_faceStatus = 0;
    }
    if (ForceRedraw) {
        // ForceRedraw is consumed by this paint; its only effect is clearing the cache bits.
        ForceRedraw = false;
        m_faceStatus = 0;
    }
    if (Caption().isEmpty())
        FCentered = true;
    // A selected button shows pressed, just as one held down by the mouse does.
    const bool pressed = FMouseDown || state.Selected;
    FNumGlyphs = 3;

    const QImage graphic = glyphGraphic();
    // With Glyph_UseColor the coloured area takes Glyph_MaskColor + 1; otherwise it matches the
    // back colour.
    const TColor faceColor = Glyph_UseColor() ? fMaskColor + 1 : BackColor;
    if (faceColor != FaceColor) {
        FaceColor = faceColor;
        m_faceStatus = 0;
    }
    painter.fillRect(rect(), ToQColor(BackColor));

    // The glyph is one of the graphic's three frames: a 96×32 graphic gives a 32×32 glyph.
    const QSize glyphSize(LogicalImageSize(graphic).width() / 3,
                          LogicalImageSize(graphic).height());
    painter.setFont(font());
    // A hidden caption lays the glyph out as an empty one does.
    const QString lines = CaptionVisible() ? ButtonCaptionLines(Caption()) : QString();
    const QSize textSize =
        lines.isEmpty() ? QSize()
                        : MeasureButtonCaption(painter.fontMetrics(), lines, HalfScreenWidth(this));
    TKeldButtonLayoutInput in = LayoutInput(glyphSize, textSize);
    // An empty or hidden caption centres the glyph whatever Centered says.
    in.Centered = in.Centered || lines.isEmpty();
    const TKeldButtonLayout layout = LayOutGlyphAndCaption(in);

    // The cached faces carry the glyph: a caption, font or layout that moves it, or another
    // glyph, makes them stale.
    if (layout.Glyph != m_facesGlyphAt || graphic.cacheKey() != m_facesGraphic) {
        m_facesGlyphAt = layout.Glyph;
        m_facesGraphic = graphic.cacheKey();
        m_faceStatus = 0;
    }
    const FaceSlot slot = faceSlot(state, pressed);
    ensureFace(slot.Bit, slot.Index, layout.Glyph, graphic);
    const qreal dpr = devicePixelRatioF();
    const int slotWidth = qRound(width() * dpr);
    // The device-pixel slot is drawn onto the logical rect, so at ratio 1.5 a 150-pixel slot fills
    // a 100-pixel button one to one on screen.
    painter.drawImage(QRectF(rect()), FGlifa,
                      QRectF(slot.Index * slotWidth, 0, slotWidth, FGlifa.height()));

    if (CaptionVisible() && !lines.isEmpty())
        DrawCaption(painter, layout.Caption, textSize, lines, state, pressed);
}
