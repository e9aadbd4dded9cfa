#pragma once

#include <exception>

// The global exception handler: every error that escapes an event handler ends that handler and
// is shown to the user in a modal error message; the window it came from stays open. Outside
// InteractiveMode the error is only logged.
void KeldShowException(std::exception_ptr error);

// Makes KeldShowException the application's exception handler (see TKeldApplication).
void InstallGlobalExceptionHandler();
