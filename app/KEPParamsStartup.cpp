#include "KEPParamsStartup.h"

#include "KeldErrors.h"

void InitializeUnits() {
    InstallGlobalExceptionHandler();
}
