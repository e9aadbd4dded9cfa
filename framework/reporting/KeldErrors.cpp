/*
 * Reports exceptions that escape to the user. ExceptionMessage rethrows the stored exception to
 * read its text. OnException logs that text, passes it through NormaliseExceptionMessage and then
 * TranslateDatabaseMessage, and shows the result. InstallGlobalExceptionHandler creates the single
 * instance and registers a lambda that forwards to it. RemoveGlobalExceptionHandler unregisters
 * that lambda before deleting the instance, so it is never left pointing at a freed object.
 */
#include "KeldErrors.h"

#include "KeldApplication.h"
#include "KeldDatabaseMessages.h"
#include "KeldExceptions.h"
#include "KeldMessageDlg.h"
#include "KeldMlText.h"
#include "KeldTextTables.h"

QString ExceptionMessage(std::exception_ptr error) {
    try {
        // Rethrowing is the only way to read what a std::exception_ptr holds.
        std::rethrow_exception(error);
    } catch (const EKeldError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Eroare necunoscuta");
    }
}

void TKeldGlobalException::OnException(const void* Sender, std::exception_ptr E) {
    static_cast<void>(Sender);
    FExcept = E;
    const QString raised = ExceptionMessage(E);
    // The raw text is logged, tags included, before any cleaning or translation changes it.
    qWarning("%s", qUtf8Printable(raised));
    FMessage = NormaliseExceptionMessage(raised);
    // After this step the whole message uses carriage returns, the new-line mark the translated
    // texts also use.
    FMessage.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    FMessage = TranslateDatabaseMessage(FMessage, IsPostgreSQL);
    // Whatever was being saved ended with this error: the next lock error is not about a save.
    PostInProgress = false;
    const QString caption = MLCtrl32 ? MLCtrl32->mlEroare->Text() : QString();
    KeldMessageDlg(FMessage, caption, 1, 0, {mbOK}, mbOK, 0);
}

void KeldShowException(std::exception_ptr error) {
    if (GlobalException)
        GlobalException->OnException(nullptr, error);
    else
        qWarning("%s", qUtf8Printable(ExceptionMessage(error)));
}

void InstallGlobalExceptionHandler() {
    if (!GlobalException)
        GlobalException = new TKeldGlobalException;
    TKeldApplication::SetExceptionHandler(
        [](std::exception_ptr error) { GlobalException->OnException(nullptr, error); });
}

void RemoveGlobalExceptionHandler() {
    TKeldApplication::SetExceptionHandler({});
    delete GlobalException;
    GlobalException = nullptr;
}
