#pragma once

#include <QObject>
#include <type_traits>

// The setters of the framework's widgets store a value only when it differs from the current one,
// and then tell about it: they emit the property's change signal with the new value and, when the
// widget shows the property, repaint. Setting the current value again does nothing at all, so
// that forms loading their resources and handlers setting what is already there cost no paint.

// Stores `value` in `member` when the two differ; true when it did.
template <typename T> bool ChangeValue(T& member, const std::type_identity_t<T>& value) {
    if (member == value)
        return false;
    member = value;
    return true;
}

// Stores a differing `value` in `member` and emits `widget`'s signal `changed` with it.
template <typename W, typename T, typename Signal>
void ChangeProperty(W* widget, T& member, const std::type_identity_t<T>& value, Signal changed) {
    if (ChangeValue(member, value))
        emit(widget->*changed)(member);
}

// The same for a property the widget shows: it also repaints.
template <typename W, typename T, typename Signal>
void ChangeShownProperty(W* widget, T& member, const std::type_identity_t<T>& value,
                         Signal changed) {
    if (!ChangeValue(member, value))
        return;
    widget->update();
    emit(widget->*changed)(member);
}
