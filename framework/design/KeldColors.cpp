#include "KeldColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {
// The palette role that stands for each system colour index (0 to 30). Indexes without a role of
// their own, and any index past the table, take the button face.
constexpr std::array<QPalette::ColorRole, 31> systemColorRoles = {
    QPalette::Button,          // 0 scroll bar
    QPalette::Dark,            // 1 desktop background
    QPalette::Highlight,       // 2 active caption
    QPalette::Mid,             // 3 inactive caption
    QPalette::Window,          // 4 menu
    QPalette::Base,            // 5 window
    QPalette::Dark,            // 6 window frame
    QPalette::WindowText,      // 7 menu text
    QPalette::Text,            // 8 window text
    QPalette::HighlightedText, // 9 caption text
    QPalette::Button,          // 10 active border
    QPalette::Button,          // 11 inactive border
    QPalette::Mid,             // 12 application workspace
    QPalette::Highlight,       // 13 highlight
    QPalette::HighlightedText, // 14 highlight text
    QPalette::Button,          // 15 button face
    QPalette::Mid,             // 16 button shadow
    QPalette::PlaceholderText, // 17 grey text
    QPalette::ButtonText,      // 18 button text
    QPalette::Text,            // 19 inactive caption text
    QPalette::Light,           // 20 button highlight
    QPalette::Shadow,          // 21 3D dark shadow
    QPalette::Midlight,        // 22 3D light
    QPalette::ToolTipText,     // 23 info text
    QPalette::ToolTipBase,     // 24 info background
    QPalette::Button,          // 25 (unused)
    QPalette::Link,            // 26 hot light
    QPalette::Highlight,       // 27 active caption gradient
    QPalette::Mid,             // 28 inactive caption gradient
    QPalette::Highlight,       // 29 menu highlight
    QPalette::Window,          // 30 menu bar
};

QPalette::ColorRole systemColorRole(TColor color) {
    const quint32 index = color & 0xFF;
    return index < systemColorRoles.size() ? systemColorRoles[index] : QPalette::Button;
}
} // namespace

QColor ToQColor(TColor color) {
    if (IsSystemColor(color))
        return QGuiApplication::palette().color(systemColorRole(color));
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color) {
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

TColor ColorToRGB(TColor color) {
    return IsSystemColor(color) ? FromQColor(ToQColor(color)) : color;
}
