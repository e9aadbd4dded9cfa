#pragma once

#include "KeldColorNames.h"

#include <QLabel>

// A label over painted backgrounds: transparent, with a font colour and a shadow colour. A colour
// setter repaints and emits its change signal only when the colour changes.
class TKeldFmtLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(uint FontColor READ FontColor WRITE setFontColor NOTIFY fontColorChanged)
    Q_PROPERTY(uint ShadowColor READ ShadowColor WRITE setShadowColor NOTIFY shadowColorChanged)

public:
    explicit TKeldFmtLabel(QWidget* parent = nullptr);

    // The colour setters also take a colour's name or number as text (StringToColor), as form
    // resources write them.
    TColor FontColor() const { return m_fontColor; }
    void setFontColor(TColor color);
    void setFontColor(const QString& color) { setFontColor(StringToColor(color)); }
    TColor ShadowColor() const { return m_shadowColor; }
    void setShadowColor(TColor color);
    void setShadowColor(const QString& color) { setShadowColor(StringToColor(color)); }

signals:
    void fontColorChanged(TColor color);
    void shadowColorChanged(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor m_fontColor = clBlack;
    TColor m_shadowColor = clBlack;
};
