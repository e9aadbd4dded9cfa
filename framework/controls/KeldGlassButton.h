#pragma once

#include "KeldButtonKind.h"
#include "KeldColorNames.h"
#include "KeldGlassFace.h"

#include <QPushButton>

// The framework's glass button: a push button whose picture is chosen by its kind. A button with
// Cancel set is clicked by the Esc key of its form; its ModalResult is the result it gives a
// modal form.
class TKeldGlassButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(TKeldButtonKind Kind READ Kind WRITE setKind)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult)
    Q_PROPERTY(TButtonLayout ButtonLayout READ ButtonLayout WRITE setButtonLayout)
    Q_PROPERTY(int TipBulina READ TipBulina WRITE setTipBulina)
    Q_PROPERTY(bool LightButton READ LightButton WRITE setLightButton)
    Q_PROPERTY(bool CaptionVisible READ CaptionVisible WRITE setCaptionVisible)
    Q_PROPERTY(bool Centered READ Centered WRITE setCentered)
    Q_PROPERTY(uint Color READ Color WRITE setColor)
    Q_PROPERTY(uint FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(uint Glyph_MaskColor READ Glyph_MaskColor WRITE setGlyph_MaskColor)

public:
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    Q_ENUM(TButtonLayout)

    explicit TKeldGlassButton(QWidget* parent = nullptr);

    TKeldButtonKind Kind() const { return m_kind; }
    void setKind(TKeldButtonKind kind);
    bool Cancel() const { return m_cancel; }
    void setCancel(bool cancel) { m_cancel = cancel; }
    int ModalResult() const { return m_modalResult; }
    void setModalResult(int result) { m_modalResult = result; }
    TButtonLayout ButtonLayout() const { return m_layout; }
    void setButtonLayout(TButtonLayout layout);
    int TipBulina() const { return m_tipBulina; }
    void setTipBulina(int tip) { m_tipBulina = tip; }
    bool LightButton() const { return m_lightButton; }
    void setLightButton(bool light);
    bool CaptionVisible() const { return m_captionVisible; }
    void setCaptionVisible(bool visible);
    bool Centered() const { return m_centered; }
    void setCentered(bool centered);
    // The colour setters also take a colour's name or number as text (StringToColor), as form
    // resources write them.
    TColor Color() const { return m_color; }
    void setColor(TColor color);
    void setColor(const QString& color) { setColor(StringToColor(color)); }
    TColor FontColor() const { return m_fontColor; }
    void setFontColor(TColor color);
    void setFontColor(const QString& color) { setFontColor(StringToColor(color)); }
    TColor Glyph_MaskColor() const { return m_glyphMaskColor; }
    void setGlyph_MaskColor(TColor color) { m_glyphMaskColor = color; }
    void setGlyph_MaskColor(const QString& color) { setGlyph_MaskColor(StringToColor(color)); }

protected:
    // Takes the face's state, works the face out with GlassFace and paints it.
    void paintEvent(QPaintEvent* event) override;

private:
    // The state the face is worked out from, taken at the start of a paint.
    TKeldGlassFaceState faceState() const;

    TKeldButtonKind m_kind = mkCustom;
    bool m_cancel = false;
    int m_modalResult = 0;
    TButtonLayout m_layout = blGlyphLeft;
    int m_tipBulina = 0;
    bool m_lightButton = true;
    bool m_captionVisible = true;
    bool m_centered = false;
    TColor m_color = clBtnFace;
    TColor m_fontColor = clBlack;
    TColor m_glyphMaskColor = 0;
};
