#pragma once

#include <QString>
#include <exception>

// Framework errors are C++ exceptions carrying a user-readable message. Whatever escapes an event
// handler reaches the global exception handler, which shows the message; the classes below let
// callers and tests tell the kinds of platform failure apart.

class EKeldError : public std::exception {
public:
    explicit EKeldError(QString message);
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A file could not be opened for reading: "Cannot open file "%s". %s".
class EFOpenError : public EKeldError {
public:
    EFOpenError(const QString& fileName, const QString& reason);
};

// A file could not be written or replaced; the old file, if any, is left as it was.
class EFCreateError : public EKeldError {
public:
    EFCreateError(const QString& fileName, const QString& reason);
};

// A file's text cannot be represented in the encoding it has to be written in.
class EEncodingError : public EKeldError {
public:
    EEncodingError(const QString& fileName, const QString& encoding);
};

// The system's ANSI code page (KEP_ANSI_CODEPAGE) names no code page this system knows, so a
// file without a byte-order mark can be neither read nor written: guessing another code page
// would corrupt every character outside ASCII. `fileName` may be empty.
class ECodePageError : public EKeldError {
public:
    ECodePageError(const QString& codePage, const QString& fileName);
    const QString& codePage() const noexcept { return m_codePage; }

private:
    QString m_codePage;
};

// An index outside a list: "List index out of bounds (%d)".
class EListError : public EKeldError {
public:
    explicit EListError(qsizetype index);
    qsizetype index() const noexcept { return m_index; }

private:
    qsizetype m_index;
};

// A registry value that is missing ("Failed to get data for '%s'") or of another type
// ("Invalid data type for '%s'"), or a key that cannot be written.
class ERegistryException : public EKeldError {
public:
    using EKeldError::EKeldError;
    static ERegistryException missingValue(const QString& name);
    static ERegistryException wrongType(const QString& name);
};

// The system's text for an errno value, as the reason of a file error.
QString SystemErrorText(int error);
