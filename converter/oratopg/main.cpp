/*
 * Parses the command line and runs oratopg, printing the usage for help or, with exit status 2,
 * after a command-line error.
 */
#include "OraToPGCommandLine.h"
#include "OraToPGRun.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        TOraToPGOptions options;
        bool help = false;
        QString error;
        int status = 0;
        if (ParseOraToPGCommandLine(QCoreApplication::arguments(), options, help, error)) {
            status = RunOraToPG(options, out, err);
        } else if (help) {
            out << OraToPGUsage();
        } else {
            err << "oratopg: " << error << "\n\n" << OraToPGUsage();
            status = 2;
        }
        // Flushed on every path, so a failed write to standard output becomes a message on the
        // error stream and status 1.
        FlushStandardOutput(out);
        return status;
    } catch (const std::exception& error) {
        err << "oratopg: " << OraToPGFailure(error) << Qt::endl;
        return 1;
    }
}
