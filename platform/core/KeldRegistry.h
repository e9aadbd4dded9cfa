#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <utility>

// The per-user registry: keys such as "\Software\DIRuvavo\srf" holding named values of a type
// (32-bit integer or text). Each key is a folder under the registry root with its values in one
// file, so "key exists", "value missing" and "value of another type" stay distinct. Key and value
// names are compared ignoring letter case.
//
// The root is $KEP_REGISTRY_ROOT when set, else $XDG_CONFIG_HOME/KEP/registry, else
// ~/.config/KEP/registry (see rootFrom()).
class TKeldRegistry {
public:
    // On defaultRoot(); throws its ERegistryException when there is none.
    TKeldRegistry();
    explicit TKeldRegistry(QString root);

    // rootFrom() over the environment and the password database's home folder of the user.
    static QString defaultRoot();
    // The registry root: `configured` (KEP_REGISTRY_ROOT) when not empty; else under
    // `configHome` (XDG_CONFIG_HOME) when that is an absolute path; else under the user's home,
    // `home` (HOME) or, when that is empty, `passwordHome` (the password database's). Throws
    // ERegistryException when there is no home at all: the store does not go to the file
    // system's root.
    static QString rootFrom(const QString& configured, const QString& configHome,
                            const QString& home, const QString& passwordHome);

    bool KeyExists(const QString& key) const;
    // Opens `key`, creating it when canCreate; false when it does not exist or cannot be created.
    bool OpenKey(const QString& key, bool canCreate);
    // Removes `key` with its values and subkeys (closing it when open); false when it does not
    // exist or cannot be removed whole.
    bool DeleteKey(const QString& key);
    void CloseKey();
    bool ValueExists(const QString& name) const;

    // Throw ERegistryException: "Failed to get data for '%s'" for a missing value, "Invalid data
    // type for '%s'" for a value of the other type, or when no key is open.
    qint32 ReadInteger(const QString& name) const;
    QString ReadString(const QString& name) const;
    // Write through at once (atomically); throw ERegistryException when the key cannot be written.
    void WriteInteger(const QString& name, qint32 value);
    void WriteString(const QString& name, const QString& value);
    // Writes several integers in one replacement of the key's file: a reader finds all of them or
    // none, even when the writer is killed half-way.
    void WriteIntegers(const QList<std::pair<QString, qint32>>& values);

private:
    QString keyFolder(const QString& key) const;
    QJsonObject::const_iterator findValue(const QString& name) const;
    void writeValues(const QList<std::pair<QString, QJsonObject>>& typedValues);
    static QJsonObject integerValue(qint32 value);

    QString m_root;
    QString m_openFolder;
    QJsonObject m_values;
};
