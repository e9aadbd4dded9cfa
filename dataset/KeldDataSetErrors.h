#pragma once

#include "KeldExceptions.h"

// Errors of the dataset layer. EDataSetError covers the misuse of a dataset and values that a
// field cannot take ("Field 'X' not found", "Dataset not in edit or insert mode"); the two
// subclasses let callers tell apart the failures they may want to handle.

class EDataSetError : public EKeldError {
public:
    using EKeldError::EKeldError;
};

// A post or an index creation would put two records with the same key into a unique index. The
// table is left as it was.
class EKeyViolation : public EDataSetError {
public:
    EKeyViolation(const QString& indexName, const QString& keyText);
    const QString& indexName() const noexcept { return m_indexName; }

private:
    QString m_indexName;
};

// A table file that cannot be loaded: empty, truncated, damaged, of another kind or of a newer
// format. The message names the file; the dataset is left as it was.
class EDataSetFileError : public EDataSetError {
public:
    EDataSetFileError(const QString& fileName, const QString& reason);
    const QString& fileName() const noexcept { return m_fileName; }
    const QString& reason() const noexcept { return m_reason; }

private:
    QString m_fileName;
    QString m_reason;
};
