/*
 * Drives one property through QMetaProperty. It first settles pending events, then writes a new
 * value while a QSignalSpy and an event filter count notify signals, paints and layout requests.
 * Last, it writes the current value back and expects every count to stay zero.
 */
#include "PropertySetterCheck.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {
// Counts the paints and layout requests of a widget and of every widget inside it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) {
        watch(&widget);
        // Children are collected once, here; widgets added later are not watched.
        for (QWidget* child : widget.findChildren<QWidget*>())
            watch(child);
    }

    int paints = 0;
    int layouts = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        else if (event->type() == QEvent::LayoutRequest)
            ++layouts;
        // Returning false lets every event still reach the widget.
        return false;
    }

private:
    void watch(QWidget* widget) { widget->installEventFilter(this); }
};

// Lets every posted event (scheduled paints and layouts among them) be delivered.
void settle() {
    // Three rounds also deliver events that were posted while earlier ones were being handled.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
} // namespace

void CheckPropertySetter(QWidget& widget, const char* name, const QVariant& changed, bool shown,
                         QWidget* watched) {
    const QMetaObject* meta = widget.metaObject();
    const int index = meta->indexOfProperty(name);
    QVERIFY2(index >= 0, name);
    const QMetaProperty property = meta->property(index);
    QVERIFY2(property.hasNotifySignal(), name);
    // With equal values the change round could rightly emit nothing, and the no-change round would
    // prove nothing.
    QVERIFY2(property.read(&widget) != changed, "the changed value is the current one");
    // Settling first keeps paints already queued by showing the widget out of the counts.
    settle();

    QSignalSpy signal(&widget, property.notifySignal());
    PaintCounter counter(watched ? *watched : widget);
    QVERIFY(property.write(&widget, changed));
    QCOMPARE(property.read(&widget), changed);
    QCOMPARE(signal.size(), 1);
    QCOMPARE(signal.first().value(0), changed);
    if (shown)
        QTRY_VERIFY(counter.paints > 0);
    settle();

    signal.clear();
    counter.paints = 0;
    counter.layouts = 0;
    // The value just read is written back. Any signal, paint or layout after this is the setter
    // reacting to no change.
    QVERIFY(property.write(&widget, property.read(&widget)));
    settle();
    QCOMPARE(signal.size(), 0);
    QCOMPARE(counter.paints, 0);
    QCOMPARE(counter.layouts, 0);
}
