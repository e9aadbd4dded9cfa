/*
 * A ShortcutOverride for an unmodified arrow key is accepted, so the key reaches the scroll area
 * as a key press and no window shortcut takes it.
 */
#include "KeldScrollBox.h"

#include <QKeyEvent>

TKeldScrollBox::TKeldScrollBox(QWidget* parent)
    : QScrollArea(parent) {}

bool TKeldScrollBox::IsArrowKey(int key, Qt::KeyboardModifiers modifiers) {
    // Any modifier but the keypad flag, e.g. Shift+Left, leaves the key to shortcuts.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool TKeldScrollBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsArrowKey(key->key(), key->modifiers())) {
            // Accepting the override delivers the key to this box as a key press.
            event->accept();
            return true;
        }
    }
    return QScrollArea::event(event);
}
