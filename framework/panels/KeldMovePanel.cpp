/*
 * Drags the panel's top-level window with the left button. A press records the press point and the
 * form's left edge, each move shifts the form by the pointer's distance from that point, and the
 * release ends the drag; other buttons go to QFrame.
 */
#include "KeldMovePanel.h"

#include "KeldTouchMode.h"

#include <QMouseEvent>

TKeldMovePanel::TKeldMovePanel(QWidget* parent)
    : QFrame(parent) {}

QPoint TKeldMovePanel::DraggedPosition(QPoint topLeft, QPoint orig, QPoint at) {
    // Form at (100,50), pressed at (10,5), pointer now at (14,3): the form goes to (104,48).
    return topLeft + at - orig;
}

void TKeldMovePanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    // The toolkit grabs the pointer for the pressed widget, so the drag goes on when the pointer
    // leaves the panel.
    FMoved = false;
    // In touch mode FDown stays false, so moves still set FMoved but never move the form.
    FDown = !TouchMode;
    FOrig = event->position().toPoint();
    FStartMoving = window()->x();
    event->accept();
}

void TKeldMovePanel::mouseMoveEvent(QMouseEvent* event) {
    QFrame::mouseMoveEvent(event);
    FMoved = true;
    if (!FDown)
        return;
    const QPoint at = event->position().toPoint();
    FMoveToTheLeft = at.x() <= FOrig.x();
    QWidget* form = window();
    form->move(DraggedPosition(form->pos(), FOrig, at));
}

void TKeldMovePanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    FDown = false;
    FMoved = false;
    event->accept();
}
