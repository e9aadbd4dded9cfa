#include "KeldRegistry.h"

#include "KeldAtomicFile.h"
#include "KeldExceptions.h"
#include "KeldFileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <cmath>
#include <limits>

namespace {
const QString valuesFileName = QStringLiteral("values.json");
const QString typeField = QStringLiteral("type");
const QString dataField = QStringLiteral("data");
const QString integerType = QStringLiteral("REG_DWORD");
const QString stringType = QStringLiteral("REG_SZ");

// A damaged values file reads as a key without values: the registry holds preferences only, and
// the next write replaces the file whole.
QJsonObject loadValues(const QString& folder) {
    QFile file(folder + QLatin1Char('/') + valuesFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject::const_iterator findIgnoringCase(const QJsonObject& values, const QString& name) {
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it;
    }
    return values.constEnd();
}
} // namespace

TKeldRegistry::TKeldRegistry()
    : TKeldRegistry(defaultRoot()) {}

TKeldRegistry::TKeldRegistry(QString root)
    : m_root(std::move(root)) {}

QString TKeldRegistry::defaultRoot() {
    const QString configured = qEnvironmentVariable("KEP_REGISTRY_ROOT");
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/KEP/registry");
}

QString TKeldRegistry::keyFolder(const QString& key) const {
    QString path = key;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return ResolveExistingFileIgnoringCase(m_root + QLatin1Char('/') +
                                           parts.join(QLatin1Char('/')));
}

bool TKeldRegistry::KeyExists(const QString& key) const {
    return QFileInfo(keyFolder(key)).isDir();
}

bool TKeldRegistry::OpenKey(const QString& key, bool canCreate) {
    CloseKey();
    const QString folder = keyFolder(key);
    if (!QFileInfo(folder).isDir() && !(canCreate && QDir().mkpath(folder)))
        return false;
    m_openFolder = folder;
    m_values = loadValues(folder);
    return true;
}

void TKeldRegistry::CloseKey() {
    m_openFolder.clear();
    m_values = {};
}

QJsonObject::const_iterator TKeldRegistry::findValue(const QString& name) const {
    return findIgnoringCase(m_values, name);
}

bool TKeldRegistry::ValueExists(const QString& name) const {
    return findValue(name) != m_values.constEnd();
}

qint32 TKeldRegistry::ReadInteger(const QString& name) const {
    const auto it = findValue(name);
    if (m_openFolder.isEmpty() || it == m_values.constEnd())
        throw ERegistryException::missingValue(name);
    const QJsonObject typed = it.value().toObject();
    const QJsonValue data = typed.value(dataField);
    const double number = data.toDouble();
    if (typed.value(typeField).toString() != integerType || !data.isDouble() ||
        number != std::floor(number) || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<qint32>::max())
        throw ERegistryException::wrongType(name);
    return static_cast<qint32>(number);
}

QString TKeldRegistry::ReadString(const QString& name) const {
    const auto it = findValue(name);
    if (m_openFolder.isEmpty() || it == m_values.constEnd())
        throw ERegistryException::missingValue(name);
    const QJsonObject typed = it.value().toObject();
    const QJsonValue data = typed.value(dataField);
    if (typed.value(typeField).toString() != stringType || !data.isString())
        throw ERegistryException::wrongType(name);
    return data.toString();
}

void TKeldRegistry::writeValue(const QString& name, const QJsonObject& typed) {
    if (m_openFolder.isEmpty())
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
    // Another instance may have written to this key since it was opened here: the value goes into
    // what the file holds now, so those writes are not replaced by this instance's older copy.
    QJsonObject values = loadValues(m_openFolder);
    const auto existing = findIgnoringCase(values, name);
    const QString storedName = existing != values.constEnd() ? existing.key() : name;
    values.insert(storedName, typed);
    try {
        WriteFileAtomically(m_openFolder + QLatin1Char('/') + valuesFileName,
                            QJsonDocument(values).toJson());
    } catch (const EKeldError& error) {
        throw ERegistryException(
            QStringLiteral("Failed to set data for '%1'. %2").arg(name, error.message()));
    }
    m_values = values;
}

void TKeldRegistry::WriteInteger(const QString& name, qint32 value) {
    writeValue(name, QJsonObject{{typeField, integerType}, {dataField, value}});
}

void TKeldRegistry::WriteString(const QString& name, const QString& value) {
    writeValue(name, QJsonObject{{typeField, stringType}, {dataField, value}});
}
