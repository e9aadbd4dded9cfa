#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

// The exchange folder of one request, held open while the request runs, so that the request is
// written into and the answer read from the folder that was checked, whatever happens to its name
// meanwhile. The client and the service both use it, each for its side of the request.
//
// Only a folder nobody else can write to is used: a real folder (a symbolic link is refused, not
// followed) that belongs to the user the process runs as and that neither its group nor others may
// write. Whoever may write into the folder could plant the answer to a request (and have the
// caller convert, and print, a file only the caller may read) or put a link where the request is
// about to be written. For the same reason requests and answers are created as new files, never
// through a link or over a file already there, and each side reads the other's file only when it
// is a regular file of the user, through no link, up to a size limit and a deadline.
class ParserAgentExchangeFolder {
public:
    // What to do when the folder is missing.
    enum class IfMissing {
        Create, // create it (the client, which writes the first file)
        Refuse, // fail (the service: a request cannot lie in a folder that is not there)
    };
    // Which side's file is read, for the reasons given.
    enum class FileRole { Request, Answer };

    // How reading a file went.
    enum class ReadResult {
        Read,      // the file is in `bytes`
        NotOpened, // it could not be opened (yet); trying again may succeed
        Refused,   // it is not a file to read or cannot be read whole; trying again will not help
    };

    // The folder client and service use unless told otherwise: $KEP_ORATOPG_DIR when set (a
    // relative path taken from the current folder), else $XDG_RUNTIME_DIR/OraToPGServer, else
    // /tmp/OraToPGServer-<user>.
    static QString DefaultPath();

    ParserAgentExchangeFolder() = default;
    ~ParserAgentExchangeFolder();
    ParserAgentExchangeFolder(const ParserAgentExchangeFolder&) = delete;
    ParserAgentExchangeFolder& operator=(const ParserAgentExchangeFolder&) = delete;

    // Opens the folder `path` (absolute); when it is missing, creates it with mode 0700, and its
    // missing parents, or fails, as `ifMissing` says. False with the reason in `failure` when it
    // cannot be created or opened, or is not a folder of this user that only this user may write
    // to.
    bool open(const QString& path, QString& failure, IfMissing ifMissing = IfMissing::Create);

    // The folder's path, as given to open().
    const QString& path() const { return m_path; }
    // The absolute path of the file `name` in the folder.
    QString filePath(const QString& name) const;

    // Whether the folder holds anything named `name`: a link counts, wherever it points.
    bool contains(const QString& name) const;
    // Creates the file `name` with `contents`, readable and writable by the user only. Fails when
    // anything by that name is there already, a link included, and when the contents cannot be
    // written whole; a file it began is removed then.
    bool create(const QString& name, const QByteArray& contents, QString& failure);
    // Puts the answer `name` in place whole: writes `contents` to a new file of another name in
    // the folder, readable and writable by the user only, and renames it to `name`, which replaces
    // whatever is there (a link itself, never what it points at). Nobody ever sees the answer
    // half written. False with the reason when it cannot be written whole; the folder then holds
    // no file of it.
    bool place(const QString& name, const QByteArray& contents, QString& failure);
    // Removes `name`: a link itself, never what it points at. Nothing happens when it is missing.
    void remove(const QString& name);
    // Reads the file `name`, the other side's `role` file, whole into `bytes`. Refused when it is
    // a link or anything but a regular file, belongs to another user, holds more than `maxBytes`
    // bytes or cannot be read before `deadline`; `failure` says why whenever the result is not
    // Read.
    ReadResult read(const QString& name, FileRole role, qint64 maxBytes,
                    const QDeadlineTimer& deadline, QByteArray& bytes, QString& failure) const;

private:
    // How writing a new file went.
    enum class NewFile { Written, NotCreated, NotWritten };

    // Creates the file `name` as a new file of the user only and writes `contents` to it; removes
    // what it began when it cannot. errno says why when it is not Written.
    NewFile writeNewFile(const QByteArray& name, const QByteArray& contents);

    QString m_path;
    int m_fd = -1;
};
