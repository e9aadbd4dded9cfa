/*
 * Program entry: hands the arguments to RunKEPParams and returns its exit code.
 */
#include "KEPParamsStartup.h"

int main(int argc, char** argv) {
    return RunKEPParams(argc, argv);
}
