/*
 * Sets up the design state at start-up and releases it at shut-down: the forms palette is reset to
 * its default, each DesignObjs slot gets a fresh profile, and the hint colour reaches the tool-tip
 * palette once a widget application exists.
 */
#include "KeldDesignInit.h"

#include "KeldDesignObj.h"
#include "KeldFormsPalette.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>

namespace {
constexpr TColor startHintColor = 15131353;
} // namespace

void InitializeColorTable() {
    FormsPalette = DefaultFormsPalette;
}

void InitializeDesignProfiles() {
    for (std::unique_ptr<TDesignObj>& profile : DesignObjs)
        profile = std::make_unique<TDesignObj>();
    NewDesign = true;
    ApplicationHintColor = startHintColor;
    ApplyApplicationHintColor();
}

void FinalizeKeldDesign() {
    for (std::unique_ptr<TDesignObj>& slot : DesignObjs) {
        // Moving the profile out empties the slot before the profile is freed.
        std::unique_ptr<TDesignObj> profile = std::move(slot);
    }
}

void ApplyApplicationHintColor() {
    // A core application without widgets has no tool tips to colour, so the palette is left alone.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, ToQColor(ApplicationHintColor));
    QToolTip::setPalette(hints);
}
