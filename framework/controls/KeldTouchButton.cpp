/*
 * Paints a touch-style framework button in one of two modes, chosen by NumGlyphs. Icon mode (2)
 * draws one 32-pixel cell of a coloured icon strip, or half of a custom glyph. Face mode draws a
 * frame of the kind's multi-frame glyph, centred over a dot picture that TipBulina picks. Both
 * modes fill the face, place glyph and caption through LayoutInput and LayOutGlyphAndCaption, draw
 * the caption with DrawCaption and finish with DrawBorder. LightColor and the four edge shades are
 * worked out on first use and kept in the object; the property setters repaint and emit only when
 * the value really changes.
 */
#include "KeldTouchButton.h"

#include "KeldButtonCaption.h"
#include "KeldButtonKindTables.h"
#include "KeldButtonPictures.h"
#include "KeldColorMath.h"
#include "KeldImageSource.h"
#include "KeldKeyColor.h"
#include "KeldPaintHelpers.h"
#include "KeldPropertyChange.h"

#include <QPainter>

namespace {
// The size of one icon of the coloured icon strips.
constexpr int iconCell = 32;

// Kinds drawn as a bare glyph on their panel's colour: no caption, no lighter face, no outline.
bool isPlainKind(TKeldButtonKind kind) {
    // Only these three kinds count as plain. Every other kind gets the lighter hovered face, its
    // caption and the outline.
    return kind == mkAdd || kind == mkPlusAdd || kind == mkMinusDel;
}

// The dot picture of a dot type and how many frames it holds (0 for none).
std::pair<QString, int> dotPicture(int tip) {
    // Any type outside 1 to 8, including 0 and negative values, gives no picture, so face mode
    // then draws no dot. A two-frame picture holds an enabled frame and a disabled frame side by
    // side.
    switch (tip) {
    case 1:
        return {QStringLiteral("TouchGreen"), 2};
    case 2:
        return {QStringLiteral("TouchOrange"), 2};
    case 3:
        return {QStringLiteral("TouchPerlMic"), 1};
    case 4:
        return {QStringLiteral("TouchPerlW"), 1};
    case 5:
        return {QStringLiteral("TouchPerlH"), 1};
    case 6:
        return {QStringLiteral("TouchBLUE"), 2};
    case 7:
        return {QStringLiteral("TouchPink"), 2};
    case 8:
        return {QStringLiteral("TOUCHRED"), 2};
    default:
        return {QString(), 0};
    }
}

// With no image source or an empty name the result is a null image, which drawFrame then skips.
QImage storeImage(QStringView name) {
    if (!ImageSource || name.isEmpty())
        return {};
    return ButtonPictureImage(ImageSource->Picture(name));
}

// Draws frame `frame` of `image` (frames of `frameSize` side by side) at `at`, its key colour
// transparent.
void drawFrame(QPainter& painter, const QImage& image, int frame, QSize frameSize, QPoint at) {
    // A null image or an empty frame size draws nothing, so callers can pass an absent glyph or
    // dot without checking it first.
    if (image.isNull() || frameSize.isEmpty())
        return;
    // The source rectangle is in device pixels. For a 2x image, frame 1 of 32-wide frames starts
    // at 1*32*2 = 64 and is 64 pixels wide, while the target stays 32 logical pixels.
    const qreal dpr = image.devicePixelRatio();
    painter.drawImage(QRectF(at, frameSize), WithKeyColorTransparent(image),
                      QRectF(frame * frameSize.width() * dpr, 0, frameSize.width() * dpr,
                             frameSize.height() * dpr));
}

} // namespace

TKeldTouchButton::TKeldTouchButton(QWidget* parent)
    : TKeldNiceButton(parent) {
    setUpTouch();
}

TKeldTouchButton::TKeldTouchButton(QWidget* parent, TKeldButtonKind kind)
    : TKeldNiceButton(parent, kind) {
    setUpTouch();
}

// Both constructors call this after the base class is built, so the flag is set whichever
// constructor ran.
void TKeldTouchButton::setUpTouch() {
    SkipOverButton = true;
}

void TKeldTouchButton::setTipBulina(int tip) {
    // ChangeValue returns false when the value is unchanged, so setting the same type again
    // neither repaints nor emits.
    if (!ChangeValue(FBulina, tip))
        return;
    update();
    emit tipBulinaChanged(tip);
}

void TKeldTouchButton::setCaptionOver(bool over) {
    ChangeShownProperty(this, FCaptionOver, over, &TKeldTouchButton::captionOverChanged);
}

void TKeldTouchButton::setCentered(bool centered) {
    ChangeShownProperty(this, FCentered, centered, &TKeldTouchButton::centeredChanged);
}

void TKeldTouchButton::setNumGlyphs(int count) {
    ChangeShownProperty(this, FNumGlyphs, count, &TKeldTouchButton::numGlyphsChanged);
}

void TKeldTouchButton::setButtonLayout(TButtonLayout layout) {
    ChangeShownProperty(this, FButtonLayout, layout, &TKeldTouchButton::buttonLayoutChanged);
}

void TKeldTouchButton::setMargin(int margin) {
    ChangeShownProperty(this, FMargin, margin, &TKeldTouchButton::marginChanged);
}

void TKeldTouchButton::setSpacing(int spacing) {
    ChangeShownProperty(this, FSpacing, spacing, &TKeldTouchButton::spacingChanged);
}

void TKeldTouchButton::setUseBorderColor(bool use) {
    if (!ChangeValue(FUseBorderColor, use))
        return;
    // BackColor 1 makes DrawBorder skip its outer rectangle, until BackColor holds another value.
    BackColor = 1;
    update();
    emit useBorderColorChanged(use);
}

void TKeldTouchButton::setUsedBorderColor(TColor color) {
    ChangeShownProperty(this, FUsedBorderColor, color, &TKeldTouchButton::usedBorderColorChanged);
}

TColor TKeldTouchButton::faceColour() const {
    // The panel colour is used only for plain kinds and only when PanelColor reports success; in
    // every other case the face is ShownColor.
    TColor panel = 0;
    return isPlainKind(Kind()) && PanelColor(parentWidget(), panel) ? panel : ShownColor();
}

TColor TKeldTouchButton::LightShade() {
    // 0 stands for "not yet worked out". This method recomputes the shade only while LightColor is
    // 0, so a later change of face colour keeps the old shade until LightColor is cleared.
    if (LightColor == 0)
        LightColor = LightenColor(faceColour(), 20);
    return LightColor;
}

TKeldButtonLayoutInput TKeldTouchButton::LayoutInput(QSize glyph, QSize caption) const {
    // Indexed by the TButtonLayout value, so the sides must stay in the enum's order: blGlyphLeft
    // maps to Left and blGlyphBottom to Bottom. FButtonLayout is expected to hold one of the four
    // enum values.
    static constexpr TKeldGlyphSide sides[] = {TKeldGlyphSide::Left, TKeldGlyphSide::Right,
                                               TKeldGlyphSide::Top, TKeldGlyphSide::Bottom};
    TKeldButtonLayoutInput in;
    in.Button = size();
    in.Glyph = glyph;
    in.Caption = caption;
    in.Side = sides[FButtonLayout];
    in.Margin = FMargin;
    in.Spacing = FSpacing;
    in.Centered = FCentered;
    // The caption goes over the glyph either through the property or whenever the Tag carries a
    // caption marker.
    in.CaptionOver = FCaptionOver || HasCaptionMarker(Tag());
    return in;
}

void TKeldTouchButton::DrawCaption(QPainter& painter, QPoint at, QSize size, const QString& lines,
                                   const TKeldButtonPaintState& state, bool pressed) {
    // CaptionLeft moves the left edge according to Tag. The rectangle is saved before the pressed
    // one-pixel shift, so CaptionRect and the marker stay put when the text moves.
    QRect textRect(QPoint(CaptionLeft(at.x(), Tag()), at.y()), size);
    m_captionRect = textRect;
    const int flags = ButtonCaptionFlags(lines);
    painter.setFont(font());
    painter.setBrush(Qt::NoBrush);
    // A Tag below -9899 draws the caption in its enabled colours even while the button is
    // disabled.
    const bool drawEnabled = state.Enabled || Tag() < -9899;
    // Only a button that is really enabled and lighted takes the lit colour and the pressed shift.
    // A SelFontColor of 0 falls back to a contrast shade of the font colour.
    if (drawEnabled && state.Enabled && state.Lighted) {
        const TColor lit = SelFontColor != 0 ? SelFontColor : ContrastShade(FontColor(), 10, 5);
        if (pressed)
            textRect.translate(1, 1);
        painter.setPen(ToQColor(lit));
        DrawHotkeyText(painter, lines, textRect, clRed, flags);
    } else if (drawEnabled) {
        painter.setPen(ToQColor(FontColor()));
        // A caption of exactly two ampersands is drawn as plain text instead of going through the
        // hotkey path.
        if (lines == QLatin1String("&&"))
            DrawPlainText(painter, textRect, lines, FontColor(), flags);
        else
            DrawHotkeyText(painter, lines, textRect, clRed, flags);
    } else {
        // Disabled text loses its ampersands and is always centred, top-aligned and word-wrapped,
        // whatever flags ButtonCaptionFlags returned.
        DrawPlainText(painter, textRect, CaptionWithoutAmpersands(lines), DisableColor(),
                      Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    }
    // The marker sits at the saved rectangle's left edge, centred vertically: a rectangle with top
    // 10 and height 20 places it at y 20.
    if (HasCaptionMarker(Tag())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(CaptionMarkerColor(Tag())));
        painter.drawPolygon(
            CaptionMarker(m_captionRect.left(), m_captionRect.top() + m_captionRect.height() / 2));
        painter.setBrush(Qt::NoBrush);
    }
}

// Draws from the edge inward: an optional back-colour frame at the edge, then the border-colour
// frame 1 pixel in. The light outline follows, inset by 2 when the border colour is used and at
// the edge otherwise.
void TKeldTouchButton::DrawBorder(QPainter& painter, bool lighted, bool pressed, bool plainKind) {
    const QRect area = rect();
    painter.setBrush(Qt::NoBrush);
    int inset = 0;
    if (FUseBorderColor) {
        if (BackColor != 1) {
            painter.setPen(ToQColor(BackColor));
            painter.drawRect(area.adjusted(0, 0, -1, -1));
        }
        painter.setPen(ToQColor(FUsedBorderColor));
        painter.drawRect(area.adjusted(1, 1, -2, -2));
        inset = 2;
    }
    // Plain kinds get no outline and no sunken lines when lighted or pressed.
    if ((lighted || pressed) && !plainKind) {
        painter.setPen(ToQColor(LightShade()));
        painter.drawRect(area.adjusted(inset, inset, -1 - inset, -1 - inset));
        if (pressed) {
            const QRect sunken = area.adjusted(inset, inset, -1 - inset, -1 - inset);
            const QColor dark = ToQColor(DarkenColor(faceColour(), 3));
            const QColor light = ToQColor(LightenColor(faceColour(), 3));
            // Two nested rings, dark on top and left and light on bottom and right, give the
            // pressed face a sunken edge two pixels deep.
            for (int i = 0; i < 2; ++i) {
                const QRect r = sunken.adjusted(i, i, -i, -i);
                painter.setPen(dark);
                painter.drawLine(r.topLeft(), r.topRight());
                painter.drawLine(r.topLeft(), r.bottomLeft());
                painter.setPen(light);
                painter.drawLine(r.bottomLeft(), r.bottomRight());
                painter.drawLine(r.topRight(), r.bottomRight());
            }
        }
    }
    if (HasCaptionMarker(Tag()) && (lighted || pressed)) {
        // Line i sits at x = width-1-i with divisor 40, 35, 30 or 25, so each line further inward
        // is lighter than the one outside it. Each shade is cached in its own field the first time
        // it is found to be 0.
        TColor* shades[] = {&LightColor1, &LightColor2, &LightColor3, &LightColor4};
        const int divisors[] = {40, 35, 30, 25};
        for (int i = 0; i < 4; ++i) {
            if (*shades[i] == 0)
                *shades[i] = LightenColor(faceColour(), divisors[i]);
            painter.setPen(ToQColor(*shades[i]));
            painter.drawLine(width() - 1 - i, 0, width() - 1 - i, height() - 1);
        }
    }
}

void TKeldTouchButton::DrawButton(QPainter& painter, const TKeldButtonPaintState& state) {
    // Either FForcedDown or a selected state draws the button pressed.
    const bool pressed = FForcedDown || state.Selected;
    // A NumGlyphs of 0 is changed to 3, and the print and mail kinds at 3 are switched to icon
    // mode. Both writes change the stored property without emitting numGlyphsChanged.
    if (FNumGlyphs == 0)
        FNumGlyphs = 3;
    if (FNumGlyphs == 3 && (Kind() == mkPrint || Kind() == mkMail))
        FNumGlyphs = 2;
    // Called only for its caching side effect, so that both modes can then read LightColor
    // directly.
    LightShade();
    if (FNumGlyphs == 2)
        drawIconMode(painter, state, pressed);
    else
        drawFaceMode(painter, state, pressed);
}

void TKeldTouchButton::drawIconMode(QPainter& painter, const TKeldButtonPaintState& state,
                                    bool pressed) {
    painter.setFont(font());
    // Icon mode lightens the face for every kind, plain ones included, unlike face mode.
    painter.fillRect(rect(), ToQColor(pressed || state.Lighted ? LightColor : faceColour()));

    QImage glyph;
    QSize glyphSize;
    int frame = 0;
    // A custom glyph is split into two halves: the enabled frame and the disabled one. Stock kinds
    // take cell ButtonKindIcon from the strip chosen by the absolute TipBulina, or from strip -1
    // when disabled. A stock kind with a negative icon number draws no picture.
    if (Kind() == mkCustom) {
        glyph = Glyph();
        glyphSize = QSize(LogicalImageSize(glyph).width() / 2, LogicalImageSize(glyph).height());
        frame = state.Enabled ? 0 : 1;
    } else if (ImageSource && ButtonKindIcon(Kind()) >= 0) {
        TKeldPicture* strip = ImageSource->IconsImg(state.Enabled ? std::abs(TipBulina()) : -1);
        glyph = strip ? strip->Image() : QImage();
        glyphSize = QSize(iconCell, iconCell);
        frame = ButtonKindIcon(Kind());
    }
    // A null glyph gets an empty size, so the layout keeps no room for it.
    if (glyph.isNull())
        glyphSize = QSize();

    // The caption is measured without its shortcut and at most half the screen wide. A hidden or
    // empty caption gets an empty size.
    const QString lines = ButtonCaptionLines(CaptionNoShortcut());
    const QSize textSize =
        CaptionVisible() && !lines.isEmpty()
            ? MeasureButtonCaption(painter.fontMetrics(), lines, HalfScreenWidth(this))
            : QSize();
    const TKeldButtonLayout layout = LayOutGlyphAndCaption(LayoutInput(glyphSize, textSize));
    // Only an enabled, pressed button shifts its glyph by one pixel.
    const QPoint shift = pressed && state.Enabled ? QPoint(1, 1) : QPoint();
    drawFrame(painter, glyph, frame, glyphSize, layout.Glyph + shift);
    if (CaptionVisible())
        DrawCaption(painter, layout.Caption, textSize, lines, state, pressed);
    // Icon mode never passes plainKind, so the add and remove kinds get the outline here too.
    DrawBorder(painter, state.Lighted, pressed, false);
}

void TKeldTouchButton::drawFaceMode(QPainter& painter, const TKeldButtonPaintState& state,
                                    bool pressed) {
    const bool plain = isPlainKind(Kind());
    painter.setFont(font());
    painter.fillRect(rect(),
                     ToQColor((pressed || state.Lighted) && !plain ? LightColor : faceColour()));

    // TipBulina picks the dot. Type 3 loads a different picture when the screen's logical DPI is
    // not 96, still taken as one frame.
    const auto [dotName, dotFrames] = dotPicture(TipBulina());
    const QImage dot =
        storeImage(TipBulina() == 3 && logicalDpiX() != 96 ? u"TouchPerl" : QStringView(dotName));
    // Each dot frame is the picture's width divided by its frame count: a 48-wide two-frame
    // picture gives frames 24 wide.
    const QSize dotSize =
        dotFrames > 0 && !dot.isNull()
            ? QSize(LogicalImageSize(dot).width() / dotFrames, LogicalImageSize(dot).height())
            : QSize();

    // A stock kind replaces the Glyph property with the image source's picture for that kind. If
    // that lookup finds nothing, the button is left with no glyph rather than falling back to
    // Glyph.
    QImage glyph = Glyph();
    if (Kind() != mkCustom && ImageSource) {
        TKeldPicture* picture = ImageSource->BtnImg()->BtnGetImage(Kind());
        glyph = picture ? picture->Image() : QImage();
    }
    // The glyph is cut into FNumGlyphs frames: with 3 and a 96-wide picture each frame is 32 wide.
    const QSize glyphSize = glyph.isNull() ? QSize()
                                           : QSize(LogicalImageSize(glyph).width() / FNumGlyphs,
                                                   LogicalImageSize(glyph).height());

    const QString lines = plain ? QString() : ButtonCaptionLines(Caption());
    const QSize textSize =
        CaptionVisible() && !lines.isEmpty()
            ? MeasureButtonCaption(painter.fontMetrics(), lines, HalfScreenWidth(this))
            : QSize();
    // The layout box is the larger of glyph and dot in each direction, and both are centred in it.
    // A 20 by 20 dot in a 32 by 24 box starts 6 and 2 pixels in.
    const QSize box = glyphSize.expandedTo(dotSize);
    const TKeldButtonLayout layout = LayOutGlyphAndCaption(LayoutInput(box, textSize));
    const QPoint shift = pressed ? QPoint(1, 1) : QPoint();
    auto centredInBox = [&](QSize inner) {
        return layout.Glyph + shift +
               QPoint((box.width() - inner.width()) / 2, (box.height() - inner.height()) / 2);
    };
    // A two-frame dot shows its second frame when disabled; a one-frame dot always shows frame 0.
    if (!dotSize.isEmpty())
        drawFrame(painter, dot, dotFrames == 2 && !state.Enabled ? 1 : 0, dotSize,
                  centredInBox(dotSize));
    // A one-frame glyph has no disabled frame: it shows its only one.
    drawFrame(painter, glyph, !state.Enabled && FNumGlyphs > 1 ? 1 : 0, glyphSize,
              centredInBox(glyphSize));
    // Plain kinds have empty lines, and this check skips DrawCaption for them altogether.
    if (CaptionVisible() && !plain)
        DrawCaption(painter, layout.Caption, textSize, lines, state, pressed);
    DrawBorder(painter, state.Lighted, pressed, plain);
}
