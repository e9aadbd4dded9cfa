#include "KeldErrors.h"

#include "KeldApplication.h"
#include "KeldDBCtrl32Global.h"
#include "KeldExceptions.h"

#include <QMessageBox>

namespace {
QString messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EKeldError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Eroare necunoscuta");
    }
}
} // namespace

void KeldShowException(std::exception_ptr error) {
    const QString message = messageOf(error);
    qWarning("%s", qUtf8Printable(message));
    if (!InteractiveMode || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("KeldErrorMessage"));
    box.exec();
}

void InstallGlobalExceptionHandler() {
    TKeldApplication::SetExceptionHandler(KeldShowException);
}
