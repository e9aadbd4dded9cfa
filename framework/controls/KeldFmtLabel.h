#pragma once

#include "KeldColorNames.h"
#include "KeldLabelDrawing.h"

#include <QLabel>

// The information label of titled forms: its caption is always read as the information label
// markup (see KeldFmtLabelMarkup.h), and the label grows to its text (it never shrinks) and can
// place itself against an edge or the centre of its parent (Align). Color is the background
// unless Transparent; FontColor the text's starting colour; the lines follow the horizontal part
// of alignment().
class TKeldFmtLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(TKeldAlign Align READ Align WRITE setAlign NOTIFY alignChanged)
    Q_PROPERTY(uint ShadowColor READ ShadowColor WRITE setShadowColor NOTIFY shadowColorChanged)
    Q_PROPERTY(uint FontColor READ FontColor WRITE setFontColor NOTIFY fontColorChanged)
    Q_PROPERTY(uint Color READ Color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent NOTIFY transparentChanged)

public:
    enum TKeldAlign { alMNone, alMTop, alMBottom, alMLeft, alMRight, alMCenter };
    Q_ENUM(TKeldAlign)

    explicit TKeldFmtLabel(QWidget* parent = nullptr);

    TKeldAlign Align() const { return FAlign; }
    void setAlign(TKeldAlign align);
    // The colour setters also take a colour's name or number as text (StringToColor), as form
    // resources write them.
    TColor ShadowColor() const { return FShadowColor; }
    void setShadowColor(TColor color);
    void setShadowColor(const QString& color) { setShadowColor(StringToColor(color)); }
    TColor FontColor() const { return m_fontColor; }
    void setFontColor(TColor color);
    void setFontColor(const QString& color) { setFontColor(StringToColor(color)); }
    TColor Color() const { return m_color; }
    void setColor(TColor color);
    void setColor(const QString& color) { setColor(StringToColor(color)); }
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    // The caption parsed and laid out at the label's current width.
    TKeldFmtLabelLayout Layout() const;
    // Grows the label to its text and places it by Align in its parent, as a paint does.
    void Arrange();

    // After loading from a form resource (the form calls it): a font of 9 or 10 points becomes 8
    // points.
    Q_INVOKABLE void Loaded();

signals:
    void alignChanged(TKeldAlign align);
    void shadowColorChanged(TColor color);
    void fontColorChanged(TColor color);
    void colorChanged(TColor color);
    void transparentChanged(bool transparent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Grows the label to `needed` (never shrinking it) and places it by Align.
    void placeFor(const QSize& needed);
    // False while the label resizes or moves itself, so that no paint runs meanwhile.
    bool FAcces = true;
    TKeldAlign FAlign = alMNone;
    TColor FShadowColor = clBtnShadow;
    TColor m_fontColor = clWindowText;
    TColor m_color = clBtnFace;
    bool m_transparent = false;
};
