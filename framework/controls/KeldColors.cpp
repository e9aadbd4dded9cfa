#include "KeldColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
QPalette::ColorRole systemColorRole(int index) {
    switch (index) {
    case 5: // window
        return QPalette::Base;
    case 6: // window frame
        return QPalette::Dark;
    case 8: // window text
        return QPalette::Text;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlight text
        return QPalette::HighlightedText;
    case 16: // button shadow
        return QPalette::Mid;
    case 17: // gray text
        return QPalette::PlaceholderText;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 23: // info text
        return QPalette::ToolTipText;
    case 24: // info background
        return QPalette::ToolTipBase;
    default: // button face and the rest
        return QPalette::Button;
    }
}
} // namespace

QColor ToQColor(TColor color) {
    if ((color & 0xFF000000u) == 0xFF000000u)
        return QGuiApplication::palette().color(systemColorRole(int(color & 0xFF)));
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color) {
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}
