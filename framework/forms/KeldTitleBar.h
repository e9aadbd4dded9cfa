#pragma once

#include "KeldColorNames.h"

#include <QWidget>

// The painted bar across the top of a titled form: a horizontal gradient from StartColor to
// EndColor with the caption in TitleColor. Dragging it moves the window. A setter repaints and
// emits its change signal only when the value changes.
class TKeldTitleBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(bool Grayed READ Grayed WRITE setGrayed NOTIFY grayedChanged)
    Q_PROPERTY(uint StartColor READ StartColor WRITE setStartColor NOTIFY startColorChanged)
    Q_PROPERTY(uint EndColor READ EndColor WRITE setEndColor NOTIFY endColorChanged)
    Q_PROPERTY(uint TitleColor READ TitleColor WRITE setTitleColor NOTIFY titleColorChanged)

public:
    explicit TKeldTitleBar(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool Grayed() const { return m_grayed; }
    void setGrayed(bool grayed);
    // The colour setters also take a colour's name or number as text (StringToColor), as form
    // resources write them.
    TColor StartColor() const { return m_startColor; }
    void setStartColor(TColor color);
    void setStartColor(const QString& color) { setStartColor(StringToColor(color)); }
    TColor EndColor() const { return m_endColor; }
    void setEndColor(TColor color);
    void setEndColor(const QString& color) { setEndColor(StringToColor(color)); }
    TColor TitleColor() const { return m_titleColor; }
    void setTitleColor(TColor color);
    void setTitleColor(const QString& color) { setTitleColor(StringToColor(color)); }
    // Room kept at the left of the caption (the edit forms' palette sits there).
    void setIconSpace(int space);

signals:
    void captionChanged(const QString& caption);
    void grayedChanged(bool grayed);
    void startColorChanged(TColor color);
    void endColorChanged(TColor color);
    void titleColorChanged(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_caption;
    bool m_grayed = false;
    TColor m_startColor = 10590055;
    TColor m_endColor = 9061639;
    TColor m_titleColor = clWhite;
    int m_iconSpace = 20;
};
