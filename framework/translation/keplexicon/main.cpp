/*
 * Entry point that hands the program's arguments, without its own name, to RunKeplexicon and
 * returns its status.
 */
#include "KeplexiconCommand.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunKeplexicon(app.arguments().mid(1), out, err);
}
