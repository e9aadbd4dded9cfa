#pragma once

#include "KeldButtonLayout.h"
#include "KeldNiceButton.h"

// A framework button with a coloured face: the kind's glyph (or an icon of the coloured icon
// strips in icon mode, NumGlyphs 2) with a dot picture under it (TipBulina), laid out beside the
// caption by ButtonLayout, Margin and Spacing (LayOutGlyphAndCaption), a border and, when Tag is
// below −9989, a marker triangle left of the caption.
//
// A "#" in the caption is a line break, unless the caption is "#" alone.
class TKeldTouchButton : public TKeldNiceButton {
    Q_OBJECT
    Q_PROPERTY(int TipBulina READ TipBulina WRITE setTipBulina NOTIFY tipBulinaChanged)
    Q_PROPERTY(bool CaptionOver READ CaptionOver WRITE setCaptionOver NOTIFY captionOverChanged)
    Q_PROPERTY(bool Centered READ Centered WRITE setCentered NOTIFY centeredChanged)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE setNumGlyphs NOTIFY numGlyphsChanged)
    Q_PROPERTY(TButtonLayout ButtonLayout READ ButtonLayout WRITE setButtonLayout NOTIFY
                   buttonLayoutChanged)
    Q_PROPERTY(int Margin READ Margin WRITE setMargin NOTIFY marginChanged)
    Q_PROPERTY(int Spacing READ Spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(bool UseBorderColor READ UseBorderColor WRITE setUseBorderColor NOTIFY
                   useBorderColorChanged)
    Q_PROPERTY(uint UsedBorderColor READ UsedBorderColor WRITE setUsedBorderColor NOTIFY
                   usedBorderColorChanged)

public:
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    Q_ENUM(TButtonLayout)

    explicit TKeldTouchButton(QWidget* parent = nullptr);
    TKeldTouchButton(QWidget* parent, TKeldButtonKind kind);

    // The dot under the glyph: 1 green, 2 orange, 3 pearl, 4 white pearl, 5 high pearl, 6 blue,
    // 7 pink, 8 red; in icon mode its absolute value picks the icon strip's colour.
    int TipBulina() const { return FBulina; }
    virtual void setTipBulina(int tip);
    bool CaptionOver() const { return FCaptionOver; }
    void setCaptionOver(bool over);
    bool Centered() const { return FCentered; }
    void setCentered(bool centered);
    // 3: the kind's glyph with three frames on a dot (face mode); 2: an icon (icon mode).
    int NumGlyphs() const { return FNumGlyphs; }
    void setNumGlyphs(int count);
    TButtonLayout ButtonLayout() const { return FButtonLayout; }
    void setButtonLayout(TButtonLayout layout);
    int Margin() const { return FMargin; }
    void setMargin(int margin);
    int Spacing() const { return FSpacing; }
    void setSpacing(int spacing);
    bool UseBorderColor() const { return FUseBorderColor; }
    void setUseBorderColor(bool use);
    TColor UsedBorderColor() const { return FUsedBorderColor; }
    void setUsedBorderColor(TColor color);

    // Where the last paint put the caption's text rectangle.
    QRect CaptionRect() const { return m_captionRect; }

    void DrawButton(QPainter& painter, const TKeldButtonPaintState& state) override;

    // The caption's colour when lighted; 0 derives it from the font colour.
    TColor SelFontColor = 0;
    // Free for hosts.
    int CodUnic = 0;

signals:
    void tipBulinaChanged(int tip);
    void captionOverChanged(bool over);
    void centeredChanged(bool centered);
    void numGlyphsChanged(int count);
    void buttonLayoutChanged(TKeldTouchButton::TButtonLayout layout);
    void marginChanged(int margin);
    void spacingChanged(int spacing);
    void useBorderColorChanged(bool use);
    void usedBorderColorChanged(TColor color);

protected:
    // The layout input for glyph and caption sizes; Tag below −9989 puts the caption over.
    TKeldButtonLayoutInput LayoutInput(QSize glyph, QSize caption) const;
    // Draws the shown caption `lines` with its top-left at `at` (moved right to at least 3, and 8
    // more when Tag is below −9989) in the colours of the state, then the marker triangle.
    void DrawCaption(QPainter& painter, QPoint at, QSize size, const QString& lines,
                     const TKeldButtonPaintState& state, bool pressed);
    // The border of step 7 and, with the marker, the four lighter lines at the right edge.
    void DrawBorder(QPainter& painter, bool lighted, bool pressed, bool plainKind);
    // The lighter shade of the button colour for lighted and pressed faces, worked out once.
    TColor LightShade();

    int FBulina = 0;
    bool FCentered = false;
    bool FCaptionOver = false;
    int FNumGlyphs = 3;
    TButtonLayout FButtonLayout = blGlyphLeft;
    int FSpacing = -1;
    int FMargin = -1;
    bool FUseBorderColor = false;
    TColor FUsedBorderColor = 16777215;
    QRect m_captionRect;

private:
    // The colour the face is painted in: the panel's for the add and remove kinds, which sit on
    // their panel as bare glyphs, else ShownColor.
    TColor faceColour() const;
    void setUpTouch();
    void drawIconMode(QPainter& painter, const TKeldButtonPaintState& state, bool pressed);
    void drawFaceMode(QPainter& painter, const TKeldButtonPaintState& state, bool pressed);
};
