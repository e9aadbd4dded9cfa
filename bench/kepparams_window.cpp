// KEPParams as the start-up benchmark starts it: the program's own start-up (RunKEPParams, the
// same code KEPParams' main runs) with the start-up probe watching the main form. Run with
// KEP_STARTUP_PROBE=1, it prints "shown <steady clock nanoseconds> <widget count>" at the form's
// first paint and quits; without the variable it is KEPParams.

#include "KEPParamsStartup.h"
#include "StartupProbe.h"

int main(int argc, char** argv) {
    return RunKEPParams(argc, argv, WatchFirstPaint);
}
