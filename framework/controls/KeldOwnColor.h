#pragma once

#include "KeldColors.h"

#include <QWidget>
#include <optional>

// A control's colour: its own once it is set, else the colour it shows of its parent (the window
// colour of its palette, which the parent passes on).
class TKeldOwnColor {
public:
    TColor Of(const QWidget* control) const {
        return m_own ? *m_own : FromQColor(control->palette().color(QPalette::Window));
    }
    void Set(TColor color) { m_own = color; }

private:
    std::optional<TColor> m_own;
};
