#pragma once

#include <QFrame>
#include <QPoint>

// A panel by which the user drags its window: a left-button press on the panel and a drag move the
// panel's form by the distance the pointer went from the press point. In touch mode (TouchMode)
// nothing moves. The panel takes its presses and releases itself: its parents see none.
class TKeldMovePanel : public QFrame {
    Q_OBJECT

public:
    explicit TKeldMovePanel(QWidget* parent = nullptr);

    // Where a widget at `topLeft` goes when the pointer, pressed at `orig` in panel coordinates,
    // is now at `at`: moved by the pointer's distance from the press point.
    static QPoint DraggedPosition(QPoint topLeft, QPoint orig, QPoint at);

    // True between a press and its release, unless the press came in touch mode.
    bool Down() const { return FDown; }
    // True once the pointer moved after the last press (false again at the release).
    bool Moved() const { return FMoved; }
    // True when the last drag step ended left of the press point or straight above or below it.
    bool MoveToTheLeft() const { return FMoveToTheLeft; }
    // The left edge of the form when the drag began; 1000 until the first press.
    int StartMoving() const { return FStartMoving; }
    // The press point, in panel coordinates.
    QPoint Orig() const { return FOrig; }

    // Bounds a host's main window uses to arrange the forms dragged by their panels; this
    // framework keeps them for such a host and does not read them.
    bool AutoArange = false;
    int MinX = 0;
    int MaxX = 0;
    int MinY = 0;
    int MaxY = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FMoveToTheLeft = false;
    bool FMoved = false;
    bool FDown = false;
    int FStartMoving = 1000;
    QPoint FOrig;
};
