#pragma once

#include <QFrame>

// A panel whose owner paints on it: after the panel has painted itself, OnPaint is raised inside
// the paint event, so a handler may open a QPainter on the panel and draw over it.
class TKeldPaintedPanel : public QFrame {
    Q_OBJECT

public:
    explicit TKeldPaintedPanel(QWidget* parent = nullptr);

signals:
    void OnPaint(QObject* Sender);

protected:
    void paintEvent(QPaintEvent* event) override;
};
