#pragma once

#include <QScrollArea>

// A scroll box that keeps the arrow keys: while it has the focus, Left, Right, Up and Down scroll
// it, and shortcuts of its window bound to those keys do not take them away.
class TKeldScrollBox : public QScrollArea {
    Q_OBJECT

public:
    explicit TKeldScrollBox(QWidget* parent = nullptr);

    // True for an arrow key without modifiers (the keypad flag aside).
    static bool IsArrowKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent* event) override;
};
