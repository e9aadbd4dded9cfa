/*
 * Stores typed per-user values as a tree of folders, one values.json per key, each value a JSON
 * object holding "type" and "data". OpenKey() resolves a key to its folder, creating it when
 * asked, and loads that key's values into m_values. The read methods look only at that cached
 * copy. Writes reload the file, merge their values in, replace the file atomically, and then
 * refresh the cache. DeleteKey() first closes the open key when it lies at or under the folder
 * being removed.
 */
#include "KeldRegistry.h"

#include "KeldAtomicFile.h"
#include "KeldExceptions.h"
#include "KeldFileNames.h"
#include "KeldRegularFile.h"
#include "KeldUserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <cmath>
#include <limits>

namespace {
const QString valuesFileName = QStringLiteral("values.json");
const QString typeField = QStringLiteral("type");
const QString dataField = QStringLiteral("data");
// A stored integer looks like {"type": "REG_DWORD", "data": 5}.
const QString integerType = QStringLiteral("REG_DWORD");
const QString stringType = QStringLiteral("REG_SZ");

// A damaged or unreadable values file reads as a key without values: the registry holds
// preferences only, and the next write replaces the file whole.
QJsonObject loadValues(const QString& folder) {
    // A file whose top level is not a JSON object, an array for instance, also gives an empty
    // object.
    try {
        return QJsonDocument::fromJson(ReadRegularFile(folder + QLatin1Char('/') + valuesFileName))
            .object();
    } catch (const EFOpenError&) {
        return {};
    }
}

// The names of a key and its parents, from the root down; '\\' and '/' both separate them.
QStringList keyPath(const QString& key) {
    QString path = key;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "\Software\DIRuvavo\srf" gives ["Software", "DIRuvavo", "srf"]. Doubled, leading and
    // trailing separators add no empty names, so "" and "\" give an empty list, the root.
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Returns the first match in the object's iteration order, so of two names differing only in case,
// one is never found.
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
    return rootFrom(qEnvironmentVariable("KEP_REGISTRY_ROOT"),
                    qEnvironmentVariable("XDG_CONFIG_HOME"), qEnvironmentVariable("HOME"),
                    PasswordDatabaseHome());
}

QString TKeldRegistry::rootFrom(const QString& configured, const QString& configHome,
                                const QString& home, const QString& passwordHome) {
    // Used exactly as given, even when it is a relative path.
    if (!configured.isEmpty())
        return configured;
    const QString userHome = UserConfigHomeFrom(configHome, home, passwordHome);
    if (userHome.isEmpty())
        throw ERegistryException(QStringLiteral(
            "The registry has no folder: HOME is not set and the user has no home folder in the "
            "password database. Set HOME or KEP_REGISTRY_ROOT."));
    return userHome + QStringLiteral("/registry");
}

// An existing folder is matched ignoring case, so "\software\x" opens a folder "Software/X" when
// that is what exists.
QString TKeldRegistry::keyFolder(const QString& key) const {
    return ResolveExistingFileIgnoringCase(m_root + QLatin1Char('/') +
                                           keyPath(key).join(QLatin1Char('/')));
}

bool TKeldRegistry::KeyExists(const QString& key) const {
    return QFileInfo(keyFolder(key)).isDir();
}

bool TKeldRegistry::OpenKey(const QString& key, bool canCreate) {
    // Closing first means a failed open leaves no key open, rather than the one opened before.
    CloseKey();
    const QString folder = keyFolder(key);
    if (!QFileInfo(folder).isDir() && !(canCreate && QDir().mkpath(folder)))
        return false;
    m_openFolder = folder;
    // The cache is not refreshed by other writers; reads see their changes only after the key is
    // opened again.
    m_values = loadValues(folder);
    return true;
}

bool TKeldRegistry::DeleteKey(const QString& key) {
    // Without this check the whole registry root would be removed.
    if (keyPath(key).isEmpty())
        return false; // the root is no key
    const QString folder = keyFolder(key);
    if (!QFileInfo(folder).isDir())
        return false;
    // The key is closed so that none stays open on a folder that is gone.
    if (m_openFolder == folder || m_openFolder.startsWith(folder + QLatin1Char('/')))
        CloseKey();
    return QDir(folder).removeRecursively();
}

void TKeldRegistry::CloseKey() {
    m_openFolder.clear();
    m_values = {};
}

QJsonObject::const_iterator TKeldRegistry::findValue(const QString& name) const {
    return findIgnoringCase(m_values, name);
}

bool TKeldRegistry::ValueExists(const QString& name) const {
    // With no key open, m_values is empty, so the answer is false.
    return findValue(name) != m_values.constEnd();
}

qint32 TKeldRegistry::ReadInteger(const QString& name) const {
    const auto it = findValue(name);
    if (m_openFolder.isEmpty() || it == m_values.constEnd())
        throw ERegistryException::missingValue(name);
    const QJsonObject typed = it.value().toObject();
    const QJsonValue data = typed.value(dataField);
    // JSON numbers are doubles. 3.5 fails the floor test, 2147483648 is above the limit, and
    // -2147483648 is accepted.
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

void TKeldRegistry::writeValues(const QList<std::pair<QString, QJsonObject>>& typedValues) {
    QStringList names;
    for (const auto& [name, typed] : typedValues)
        names.append(name);
    // Two names "a" and "b" give "Failed to set data for 'a', 'b'".
    const QString failed =
        QStringLiteral("Failed to set data for '%1'").arg(names.join(QStringLiteral("', '")));
    if (m_openFolder.isEmpty())
        throw ERegistryException(failed);
    // Another instance may have written to this key since it was opened here: the values go into
    // what the file holds now, so those writes are not replaced by this instance's older copy.
    QJsonObject values = loadValues(m_openFolder);
    for (const auto& [name, typed] : typedValues) {
        const auto existing = findIgnoringCase(values, name);
        // The stored spelling is kept, so writing "width" replaces "Width" instead of adding a
        // second entry that differs only in case.
        values.insert(existing != values.constEnd() ? existing.key() : name, typed);
    }
    try {
        WriteFileAtomically(m_openFolder + QLatin1Char('/') + valuesFileName,
                            QJsonDocument(values).toJson());
    } catch (const EKeldError& error) {
        throw ERegistryException(failed + QStringLiteral(". ") + error.message());
    }
    // The cache is updated only after the file was replaced; a throw leaves it as it was.
    m_values = values;
}

QJsonObject TKeldRegistry::integerValue(qint32 value) {
    // Every qint32 is exact as a JSON double, so ReadInteger() reads it back unchanged.
    return QJsonObject{{typeField, integerType}, {dataField, value}};
}

void TKeldRegistry::WriteInteger(const QString& name, qint32 value) {
    writeValues({{name, integerValue(value)}});
}

void TKeldRegistry::WriteIntegers(const QList<std::pair<QString, qint32>>& values) {
    QList<std::pair<QString, QJsonObject>> typed;
    for (const auto& [name, value] : values)
        typed.append({name, integerValue(value)});
    // One writeValues() call means a single replacement of the file for the whole batch.
    writeValues(typed);
}

void TKeldRegistry::WriteString(const QString& name, const QString& value) {
    writeValues({{name, QJsonObject{{typeField, stringType}, {dataField, value}}}});
}
