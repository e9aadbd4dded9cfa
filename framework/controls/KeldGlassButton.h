#pragma once

#include "KeldButtonKind.h"
#include "KeldColorNames.h"
#include "KeldGlassFace.h"

#include <QPushButton>

// The framework's glass button: a push button whose picture is chosen by its kind. A button with
// Cancel set is clicked by the Esc key of its form; its ModalResult is the result it gives a
// modal form.
//
// Every setter stores a value that differs from the current one, emits the property's change
// signal with it and repaints when the face shows the property; the same value again changes
// nothing.
class TKeldGlassButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(TKeldButtonKind Kind READ Kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel NOTIFY cancelChanged)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult NOTIFY modalResultChanged)
    Q_PROPERTY(TButtonLayout ButtonLayout READ ButtonLayout WRITE setButtonLayout NOTIFY
                   buttonLayoutChanged)
    Q_PROPERTY(int TipBulina READ TipBulina WRITE setTipBulina NOTIFY tipBulinaChanged)
    Q_PROPERTY(bool LightButton READ LightButton WRITE setLightButton NOTIFY lightButtonChanged)
    Q_PROPERTY(bool CaptionVisible READ CaptionVisible WRITE setCaptionVisible NOTIFY
                   captionVisibleChanged)
    Q_PROPERTY(bool Centered READ Centered WRITE setCentered NOTIFY centeredChanged)
    Q_PROPERTY(uint Color READ Color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(uint FontColor READ FontColor WRITE setFontColor NOTIFY fontColorChanged)
    Q_PROPERTY(uint Glyph_MaskColor READ Glyph_MaskColor WRITE setGlyph_MaskColor NOTIFY
                   glyph_MaskColorChanged)

public:
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    Q_ENUM(TButtonLayout)

    explicit TKeldGlassButton(QWidget* parent = nullptr);

    TKeldButtonKind Kind() const { return m_kind; }
    void setKind(TKeldButtonKind kind);
    bool Cancel() const { return m_cancel; }
    void setCancel(bool cancel);
    int ModalResult() const { return m_modalResult; }
    void setModalResult(int result);
    TButtonLayout ButtonLayout() const { return m_layout; }
    void setButtonLayout(TButtonLayout layout);
    // The dot type. The painted face shows no dot, so setting it does not repaint.
    int TipBulina() const { return m_tipBulina; }
    void setTipBulina(int tip);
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
    // Stored only: the painted face has no mask colour, so setting it does not repaint.
    TColor Glyph_MaskColor() const { return m_glyphMaskColor; }
    void setGlyph_MaskColor(TColor color);
    void setGlyph_MaskColor(const QString& color) { setGlyph_MaskColor(StringToColor(color)); }

signals:
    void kindChanged(TKeldButtonKind kind);
    void cancelChanged(bool cancel);
    void modalResultChanged(int result);
    void buttonLayoutChanged(TKeldGlassButton::TButtonLayout layout);
    void tipBulinaChanged(int tip);
    void lightButtonChanged(bool light);
    void captionVisibleChanged(bool visible);
    void centeredChanged(bool centered);
    void colorChanged(TColor color);
    void fontColorChanged(TColor color);
    void glyph_MaskColorChanged(TColor color);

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
