#pragma once

#include "KeldColors.h"

#include <QImage>
#include <QWidget>

// A panel that shows what lies behind it, tinted: it captures the rendering of its parent under
// its own rectangle (the parent's background and the siblings below the panel, not those above
// it nor the panel's own children), draws that, then a layer of BlendColor at opacity BlendAlpha
// (0 invisible, 255 opaque). Its children paint over it; it draws no caption of its own.
//
// The capture is taken from the parent's rendering rather than from the screen, so it is right
// offscreen, under any window manager and while other windows cover this one. It is taken again
// when the panel moves or is resized and when a child is added to or removed from the panel;
// otherwise it is taken at the first paint after ClearBackground.
class TKeldTransparentPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint BlendColor READ BlendColor WRITE setBlendColor)
    Q_PROPERTY(int BlendAlpha READ BlendAlpha WRITE setBlendAlpha)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment)

public:
    explicit TKeldTransparentPanel(QWidget* parent = nullptr);

    TColor BlendColor() const { return FBlendColor; }
    void setBlendColor(TColor color);
    // 0 … 255; values outside are cut to that range.
    int BlendAlpha() const { return FBlendAlpha; }
    void setBlendAlpha(int alpha);
    // Where a host places text on the panel; centred unless set.
    Qt::Alignment Alignment() const { return FAlignment; }
    void setAlignment(Qt::Alignment alignment) { FAlignment = alignment; }

    // Captures what lies behind the panel now, at the panel's size.
    void CaptureBackground();
    // Drops the captured background; the next paint captures it again.
    void ClearBackground();
    // The captured background, without the blend layer; a null image before the first capture.
    const QImage& Background() const { return FBackground; }
    // The colour the panel shows at (X, Y) in its own coordinates, blend layer included (the
    // panel's children left out); clNone outside the panel. Captures first when nothing is
    // captured.
    TColor GetColor(int X, int Y);

signals:
    void OnClick(QObject* Sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void recapture();
    void paintBlended(QPainter& painter) const;

    QImage FBackground;
    TColor FBlendColor = 0;
    int FBlendAlpha = 0;
    Qt::Alignment FAlignment = Qt::AlignCenter;
    bool m_capturing = false;
};
