/*
 * Builds the message of each exception kind from its arguments. The base keeps the message
 * together with a UTF-8 copy made once, so what() hands out a pointer that lives as long as the
 * exception. Subclasses only format text and keep the value they were raised for, a code page or
 * an index. The two ERegistryException factories pick between its two messages, and
 * SystemErrorText turns an errno value into the reason text those messages take.
 */
#include "KeldExceptions.h"

#include <cstring>

EKeldError::EKeldError(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8()) {}

EFOpenError::EFOpenError(const QString& fileName, const QString& reason)
    : EKeldError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason)) {}

EFCreateError::EFCreateError(const QString& fileName, const QString& reason)
    : EKeldError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason)) {}

EEncodingError::EEncodingError(const QString& fileName, const QString& encoding)
    : EKeldError(QStringLiteral("Cannot write file \"%1\": its text cannot be represented in %2.")
                     .arg(fileName, encoding)) {}

namespace {
QString codePageMessage(const QString& codePage, const QString& fileName) {
    QString message = QStringLiteral("Unknown code page \"%1\"").arg(codePage);
    // Example: ("cp9", "") gives "Unknown code page "cp9". Set KEP_ANSI_CODEPAGE …"; with a file
    // name, " for file "…"" comes before that period.
    if (!fileName.isEmpty())
        message += QStringLiteral(" for file \"%1\"").arg(fileName);
    return message + QStringLiteral(". Set KEP_ANSI_CODEPAGE to a code page this system knows, "
                                    "such as windows-1250.");
}
} // namespace

ECodePageError::ECodePageError(const QString& codePage, const QString& fileName)
    : EKeldError(codePageMessage(codePage, fileName))
    , m_codePage(codePage) {}

EListError::EListError(qsizetype index)
    : EKeldError(QStringLiteral("List index out of bounds (%1)").arg(index))
    , m_index(index) {}

ERegistryException ERegistryException::missingValue(const QString& name) {
    return ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
}

ERegistryException ERegistryException::wrongType(const QString& name) {
    return ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
}

QString SystemErrorText(int error) {
    // strerror's text is in the locale's encoding, hence fromLocal8Bit.
    return QString::fromLocal8Bit(std::strerror(error));
}
