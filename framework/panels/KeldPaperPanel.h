#pragma once

#include "KeldMovePanel.h"

class QImage;

// A move panel with a paper look: down its whole height, in steps of the paper picture's height,
// the middle strip (faceMijloc) at the left edge and the paper picture (faceHartie) centred
// across. Without the paper picture it paints as a plain panel. 32 × 300 when created.
class TKeldPaperPanel : public TKeldMovePanel {
    Q_OBJECT

public:
    explicit TKeldPaperPanel(QWidget* parent = nullptr);

    // Where the paper picture of `paperWidth` is drawn across a panel of `panelWidth`: centred,
    // the odd pixel to the right; negative when the picture is wider than the panel.
    static int PaperLeft(int panelWidth, int paperWidth);

protected:
    void paintEvent(QPaintEvent* event) override;
};
