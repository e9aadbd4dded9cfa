/*
 * Builds each error's message from its arguments and keeps those arguments, so handlers can read
 * the index, file name or reason without parsing text.
 */
#include "KeldDataSetErrors.h"

EKeyViolation::EKeyViolation(const QString& indexName, const QString& keyText)
    : EDataSetError(
          QStringLiteral("Key violation: index '%1' already has a record with the key (%2)")
              .arg(indexName, keyText))
    , m_indexName(indexName) {}

EDataSetFileError::EDataSetFileError(const QString& fileName, const QString& reason)
    : EDataSetError(QStringLiteral("Cannot load table file \"%1\": %2").arg(fileName, reason))
    , m_fileName(fileName)
    , m_reason(reason) {}
