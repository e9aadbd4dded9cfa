#pragma once

#include "KeldImageKinds.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

// The round notification: a borderless, semi-transparent window above the others that never takes
// the focus, showing a face picture of the image source in an ellipse filled with the picture's
// colour at (1, 1) and outlined in black. Only one is shown at a time.
//
// Its timer ticks every Ticks × 200 ms; the window closes itself at the fourth tick. Enter or a
// left click inside it closes it at the next tick and then clicks its button, when that button
// still exists and is enabled (the button is held by a QPointer: one destroyed meanwhile is not
// clicked).
class TKeldBubble : public QWidget {
    Q_OBJECT

public:
    TKeldBubble(int Ticks, QPushButton* Button, TKeldFacesKindType Face);

    // The bubble shown now, or null.
    static TKeldBubble* Current();

    bool Clicked() const { return m_clicked; }
    // Marks the bubble clicked: the next tick closes it and clicks the button.
    void Click();
    TKeldFacesKindType Face() const { return m_face; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tick();

    QPointer<QPushButton> m_button;
    TKeldFacesKindType m_face;
    QTimer m_timer;
    int m_ticks = 0;
    bool m_clicked = false;
};

// Shows a bubble for face `Face` at Rect's top left, at least 30 wide (70 for face 7) and 140
// high (Width and Height when larger), replacing the bubble shown before. Returns it; it frees
// itself when it closes.
TKeldBubble* ShowBubble(int Ticks, QPushButton* Button, const QRect& Rect, TKeldFacesKindType Face,
                        int Width, int Height);
