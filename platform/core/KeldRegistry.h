#pragma once

#include <QJsonObject>
#include <QString>

// The per-user registry: keys such as "\Software\DIRuvavo\srf" holding named values of a type
// (32-bit integer or text). Each key is a folder under the registry root with its values in one
// file, so "key exists", "value missing" and "value of another type" stay distinct. Key and value
// names are compared ignoring letter case.
//
// The root is $KEP_REGISTRY_ROOT when set, else $XDG_CONFIG_HOME/KEP/registry (~/.config/...).
class TKeldRegistry {
public:
    TKeldRegistry();
    explicit TKeldRegistry(QString root);

    static QString defaultRoot();

    bool KeyExists(const QString& key) const;
    // Opens `key`, creating it when canCreate; false when it does not exist or cannot be created.
    bool OpenKey(const QString& key, bool canCreate);
    void CloseKey();
    bool ValueExists(const QString& name) const;

    // Throw ERegistryException: "Failed to get data for '%s'" for a missing value, "Invalid data
    // type for '%s'" for a value of the other type, or when no key is open.
    qint32 ReadInteger(const QString& name) const;
    QString ReadString(const QString& name) const;
    // Write through at once (atomically); throw ERegistryException when the key cannot be written.
    void WriteInteger(const QString& name, qint32 value);
    void WriteString(const QString& name, const QString& value);

private:
    QString keyFolder(const QString& key) const;
    QJsonObject::const_iterator findValue(const QString& name) const;
    void writeValue(const QString& name, const QJsonObject& typed);

    QString m_root;
    QString m_openFolder;
    QJsonObject m_values;
};
