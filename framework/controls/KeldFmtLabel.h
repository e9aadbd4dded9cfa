#pragma once

#include "KeldColorNames.h"

#include <QLabel>

// A label over painted backgrounds: transparent, with a font colour and a shadow colour.
class TKeldFmtLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(uint FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(uint ShadowColor READ ShadowColor WRITE setShadowColor)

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor m_fontColor = clBlack;
    TColor m_shadowColor = clBlack;
};
