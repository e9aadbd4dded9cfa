#pragma once

#include <QAccessibleWidget>

class TKeldRadioButton;

// What accessibility tools see of a framework radio button: a radio button with its caption
// (without the hot-key mark) and its checked state, which a tool can press. The toolkit would
// report the framework's buttons as check boxes, since they do not use its exclusivity.
class KeldRadioAccessible : public QAccessibleWidget {
public:
    explicit KeldRadioAccessible(TKeldRadioButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Makes accessibility tools use this description for every framework radio button.
    static void Install();

private:
    TKeldRadioButton* button() const;
};
