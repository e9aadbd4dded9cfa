#pragma once

#include <QByteArray>
#include <QString>

// The replacement of one file, made ready beside it before it takes the file's place.
//
// The new contents go to a temporary file in the file's folder, named temporaryPrefix() and six
// random characters, and are flushed to disk. The temporary file gets the old file's owner,
// permissions and extended attributes (ACLs included), so that whoever could read or write the
// file still can; a new file gets the permissions the process gives new files. place() renames
// the temporary file over the file; one never placed is removed when the object goes.
//
// A symbolic link stays in place: its target is what gets replaced.
class KeldReplacementFile {
public:
    // Throws EFCreateError naming `path` when the file is marked read-only (it has no write
    // permission bit: refused for every user, root too, as a read-only file is on the system the
    // suite comes from), when the temporary file cannot be made or written, or when the old
    // file's owner, permissions or extended attributes cannot be given to it.
    KeldReplacementFile(const QString& path, const QByteArray& contents);
    ~KeldReplacementFile();
    KeldReplacementFile(const KeldReplacementFile&) = delete;
    KeldReplacementFile& operator=(const KeldReplacementFile&) = delete;

    // Renames the replacement over the file. Throws EFCreateError naming the file; the
    // replacement is then still ready and the file as it was.
    void place();

    const QString& path() const { return m_path; }
    // The file place() replaces: the path as given, or the target of the symbolic link it names.
    const QString& target() const { return m_target; }

    // The file a replacement of `path` replaces (see target()).
    static QString targetOf(const QString& path);
    // The start of the names of the temporary files that replace the file named `fileName` (a
    // name without folder): hidden, and marked as ours so that leftovers can be told apart.
    static QString temporaryPrefix(const QString& fileName);

private:
    QString m_path;
    QString m_target;
    QByteArray m_temporaryName;
    bool m_placed = false;
};
