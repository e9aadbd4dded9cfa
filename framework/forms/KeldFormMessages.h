#pragma once

#include <QEvent>
#include <QPoint>

// The framework's messages to its forms, as events posted with QCoreApplication::postEvent.

// A right press anywhere in the program, posted to the active framework form with the press's
// screen point. Data edit forms pick the control to record under it; message forms close.
inline const QEvent::Type KM_RIGHTCLICK = QEvent::Type(QEvent::User + 0x1401);

class TKeldRightClickEvent : public QEvent {
public:
    explicit TKeldRightClickEvent(QPoint screenPos)
        : QEvent(KM_RIGHTCLICK)
        , ScreenPos(screenPos) {}
    const QPoint ScreenPos;
};

// Installs, once per program, the filter that posts KM_RIGHTCLICK to the active framework form
// on every right press.
void InstallRightClickRelay();
