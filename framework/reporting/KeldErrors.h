#pragma once

#include <QString>
#include <exception>

// The global exception handler. Every error that escapes an event handler ends that handler and
// is shown to the user by KeldMessageDlg as an error, under the caption of the text table's entry
// mlEroare, with an OK button; the window it came from stays open. The message is also logged as
// a warning, so an error outside InteractiveMode (when nothing is shown) is not lost.
class TKeldGlobalException {
public:
    // Shows the error `E` (Sender: the object whose handler failed, or null).
    void OnException(const void* Sender, std::exception_ptr E);

    // The error being reported and its text as shown: the exception's message cleaned of the
    // data access layer's tags, every line feed turned into a carriage return, and a database
    // error put in the user's words (KeldDatabaseMessages.h). PostInProgress is cleared.
    std::exception_ptr FExcept;
    QString FMessage;
};

// The message of an exception: EKeldError's message, a standard exception's what(), or
// "Eroare necunoscuta" for anything else.
QString ExceptionMessage(std::exception_ptr error);

// The instance installed as the application's exception handler; null before
// InstallGlobalExceptionHandler and after RemoveGlobalExceptionHandler.
inline TKeldGlobalException* GlobalException = nullptr;

// Reports an error caught outside an event handler (for example one deferred until the event
// loop runs) as the exception handler would; without an installed handler it is only logged.
void KeldShowException(std::exception_ptr error);

// Start-up: creates GlobalException (once) and makes it the application's exception handler
// (see TKeldApplication).
void InstallGlobalExceptionHandler();
// Program end: removes the handler and frees the instance.
void RemoveGlobalExceptionHandler();
