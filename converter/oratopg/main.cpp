#include "OraToPGCommandLine.h"
#include "OraToPGRun.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    TOraToPGOptions options;
    bool help = false;
    QString error;
    if (!ParseOraToPGCommandLine(QCoreApplication::arguments(), options, help, error)) {
        if (help) {
            out << OraToPGUsage();
            return 0;
        }
        err << "oratopg: " << error << "\n\n" << OraToPGUsage();
        return 2;
    }
    return RunOraToPG(options, out, err);
}
