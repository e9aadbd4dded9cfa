#pragma once

#include <QVariant>

class QWidget;

// Checks how a setter of a framework widget treats its property `name`, on a widget that is shown
// and has painted. `watched` is where the property shows: the widget itself unless given (a page
// shows its caption on its control's tab bar), with every widget inside it.
// - writing `changed` (a value other than the current one) stores it and emits the property's
//   notify signal once, with the new value; when `shown`, something is painted again;
// - writing the current value again emits nothing and neither paints nor lays out anything that
//   is watched.
// Reports through QTest: the calling test fails where the setter does not keep to this.
void CheckPropertySetter(QWidget& widget, const char* name, const QVariant& changed, bool shown,
                         QWidget* watched = nullptr);
