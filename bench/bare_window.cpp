// The floor for start-up measurements: a plain QApplication showing one window with plain child
// widgets in a grid layout, nothing else. Like any window laid out by Qt (and like the form it is
// compared with, whose tab control and groups measure their captions), it measures its texts
// before it shows, so both pay for loading the fonts before their first paint. Run with the same
// probe as kepparams_window (KEP_STARTUP_PROBE=1), it prints "shown <steady clock nanoseconds>
// <widget count>" at its first paint and quits.
//
// Usage: bare_window N   (N = total widget count including the window, N >= 1)

#include "StartupProbe.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int cellWidth = 100;
constexpr int cellHeight = 28;
constexpr int margin = 8;

bool parseCount(const char* text, int& count) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 100000)
        return false;
    count = static_cast<int>(value);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    int total = 0;
    if (argc != 2 || !parseCount(argv[1], total)) {
        std::fprintf(stderr, "usage: %s N   (N = widget count including the window, 1..100000)\n",
                     argc > 0 ? argv[0] : "bare_window");
        return 2;
    }

    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare_window"));

    // The children sit on a square grid in a grid layout: the window costs creating, measuring
    // and painting plain widgets.
    const int children = total - 1;
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(double(children)))));
    auto* grid = new QGridLayout(&window);
    grid->setContentsMargins(margin, margin, margin, margin);
    for (int i = 0; i < children; ++i) {
        QWidget* child = nullptr;
        const QString text = QString::number(i + 1);
        switch (i % 3) {
        case 0:
            child = new QLabel(QStringLiteral("Label ") + text, &window);
            break;
        case 1:
            child = new QPushButton(QStringLiteral("Button ") + text, &window);
            break;
        default:
            child = new QWidget(&window);
            break;
        }
        child->setMinimumSize(cellWidth - 4, cellHeight - 4);
        grid->addWidget(child, i / columns, i % columns);
    }

    WatchFirstPaint(&window);
    window.show();
    return app.exec();
}
