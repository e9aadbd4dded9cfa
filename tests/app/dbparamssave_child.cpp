// A save of KEPParams' parameter files in a process of its own, for the tests that kill a save
// half-way or run two at once (tst_dbparamssave).
//
//   dbparamssave_child <folder> <oracle|postgresql> <label> [kill|pause <step>]
//
// Saves the entry `label` of the engine's section of <folder>/DBParams.ini, as the editor does.
// At the <step>th step of the write (counted from 1; see KeldWriteStep) "kill" kills the process
// and "pause" writes "paused" on standard output and waits for a line on standard input. Exit
// status 0 when the save succeeded, 1 with the error on standard error when it failed.

#include "DBParamsSave.h"
#include "KeldAtomicFile.h"
#include "KeldExceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {
int stopAt = 0;
bool killThere = false;
int steps = 0;

void onStep(KeldWriteStep, const QString&) {
    if (++steps != stopAt)
        return;
    if (killThere)
        std::raise(SIGKILL);
    std::puts("paused");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        std::fputs("standard input closed\n", stderr);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 6) {
        std::fputs("usage: dbparamssave_child <folder> <oracle|postgresql> <label> "
                   "[kill|pause <step>]\n",
                   stderr);
        return 2;
    }
    if (argc == 6) {
        killThere = std::strcmp(argv[4], "kill") == 0;
        stopAt = std::atoi(argv[5]);
        SetWriteStepObserver(&onStep);
    }
    const QString folder = QFile::decodeName(argv[1]);
    const TDBEngine engine =
        std::strcmp(argv[2], "postgresql") == 0 ? TDBEngine::PostgreSQL : TDBEngine::Oracle;
    try {
        SaveDBParamsChoice(folder + QStringLiteral("/DBParams.ini"),
                           folder + QStringLiteral("/KEPWebServer.ini"), engine,
                           QString::fromUtf8(argv[3]));
    } catch (const EKeldError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
