/*
 * Describes framework radio buttons to accessibility tools. A factory that Install registers once
 * returns a KeldRadioAccessible for each object of class TKeldRadioButton. That object reports the
 * caption without hot-key marks as its name, marks the button as checkable with its checked state,
 * and offers a press action that clicks an enabled button.
 */
#include "KeldRadioAccessible.h"

#include "KeldRadioButton.h"

namespace {
// The caption as read out: "&&" is one "&", any other "&" marks the hot key and goes.
QString withoutHotkeyMark(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // Example: "Save && &Quit" reads as "Save & Quit", and a single "&" at the very end is
            // dropped.
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                text.append(caption[++i]);
            continue;
        }
        text.append(caption[i]);
    }
    return text;
}

QAccessibleInterface* radioFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TKeldRadioButton"))
        return new KeldRadioAccessible(static_cast<TKeldRadioButton*>(object));
    return nullptr;
}
} // namespace

KeldRadioAccessible::KeldRadioAccessible(TKeldRadioButton* button)
    : QAccessibleWidget(button, QAccessible::RadioButton) {}

TKeldRadioButton* KeldRadioAccessible::button() const {
    return static_cast<TKeldRadioButton*>(widget());
}

QString KeldRadioAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name)
        return withoutHotkeyMark(button()->text());
    return QAccessibleWidget::text(t);
}

QAccessible::State KeldRadioAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button()->isChecked();
    return state;
}

QStringList KeldRadioAccessible::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void KeldRadioAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction() && button()->isEnabled()) {
        button()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void KeldRadioAccessible::Install() {
    // The static's initializer runs only once, so constructing many buttons still registers the
    // factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(radioFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
