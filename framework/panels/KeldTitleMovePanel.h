#pragma once

#include "KeldMovePanel.h"

// The title strip of a window drawn without a system caption: a move panel.
class TKeldTitleMovePanel : public TKeldMovePanel {
    Q_OBJECT

public:
    using TKeldMovePanel::TKeldMovePanel;
};
