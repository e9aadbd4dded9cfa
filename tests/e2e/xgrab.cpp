// kep_xgrab: reads what an X window shows, for the end-to-end test and the screenshot script.
//
//   kep_xgrab WINDOW-ID OUT.png        writes the window's picture as a PNG
//   kep_xgrab WINDOW-ID --pixel X Y    prints the colour at (X, Y) of the window as #rrggbb
//
// WINDOW-ID is an X window id in decimal or 0x hexadecimal (as xdotool prints it). The tool
// always talks to the X server named by DISPLAY, whatever QT_QPA_PLATFORM says. Exit code 0 on
// success, 1 when the window cannot be read or the file not written, 2 for wrong arguments.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {
int usage() {
    std::fprintf(stderr, "usage: kep_xgrab WINDOW-ID OUT.png\n"
                         "       kep_xgrab WINDOW-ID --pixel X Y\n");
    return 2;
}

std::optional<long long> parseNumber(const char* text) {
    bool ok = false;
    const long long value = QString::fromLocal8Bit(text).toLongLong(&ok, 0);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5)
        return usage();
    const std::optional<long long> window = parseNumber(argv[1]);
    const bool pixelMode = argc == 5;
    if (!window || (pixelMode && qstrcmp(argv[2], "--pixel") != 0))
        return usage();
    std::optional<long long> x, y;
    if (pixelMode) {
        x = parseNumber(argv[3]);
        y = parseNumber(argv[4]);
        if (!x || !y)
            return usage();
    }

    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "kep_xgrab: DISPLAY is not set\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage image = screen ? screen->grabWindow(WId(*window)).toImage() : QImage();
    if (image.isNull()) {
        std::fprintf(stderr, "kep_xgrab: cannot read window %s\n", argv[1]);
        return 1;
    }
    if (!pixelMode) {
        if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "kep_xgrab: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (*x >= image.width() || *y >= image.height()) {
        std::fprintf(stderr, "kep_xgrab: (%lld, %lld) is outside the window's %d x %d pixels\n", *x,
                     *y, image.width(), image.height());
        return 1;
    }
    const QColor colour = image.pixelColor(int(*x), int(*y));
    std::printf("%s\n", qPrintable(colour.name(QColor::HexRgb)));
    return 0;
}
