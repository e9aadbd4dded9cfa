#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

// The exchange folder of one request, held open while the request runs, so that the request is
// written into and the answer read from the folder that was checked, whatever happens to its name
// meanwhile.
//
// Only a folder nobody else can write to is used: a real folder (a symbolic link is refused, not
// followed) that belongs to the user the process runs as and that neither its group nor others may
// write. Whoever may write into the folder could plant the answer to a request (and have the
// caller convert, and print, a file only the caller may read) or put a link where the request is
// about to be written. For the same reason requests are created as new files, never through a link
// or over a file already there, and answers are read only from regular files of the user, through
// no link, up to a size limit and a deadline.
class ParserAgentExchangeFolder {
public:
    // How reading an answer went.
    enum class ReadResult {
        Read,      // the answer is in `bytes`
        NotOpened, // it could not be opened (yet); trying again may succeed
        Refused,   // it is not a file to read or cannot be read whole; trying again will not help
    };

    ParserAgentExchangeFolder() = default;
    ~ParserAgentExchangeFolder();
    ParserAgentExchangeFolder(const ParserAgentExchangeFolder&) = delete;
    ParserAgentExchangeFolder& operator=(const ParserAgentExchangeFolder&) = delete;

    // Opens the folder `path` (absolute), creating it with mode 0700, and its missing parents,
    // when it is missing. False with the reason in `failure` when it cannot be created or opened,
    // or is not a folder of this user that only this user may write to.
    bool open(const QString& path, QString& failure);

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
    // Removes `name`: a link itself, never what it points at. Nothing happens when it is missing.
    void remove(const QString& name);
    // Reads the file `name` whole into `bytes`. Refused when it is a link or anything but a
    // regular file, belongs to another user, holds more than `maxBytes` bytes or cannot be read
    // before `deadline`; `failure` says why whenever the answer is not Read.
    ReadResult read(const QString& name, qint64 maxBytes, const QDeadlineTimer& deadline,
                    QByteArray& bytes, QString& failure) const;

private:
    QString m_path;
    int m_fd = -1;
};
