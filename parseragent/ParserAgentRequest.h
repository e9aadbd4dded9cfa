#pragma once

#include "ParserAgentExchangeFolder.h"

#include <QByteArray>
#include <QString>
#include <memory>

// One request the parsing service has taken: the request file read, and the folder it lies in held
// open until the request is answered, so that the answer goes to the folder that was checked.
class ParserAgentRequest {
public:
    // How answering went.
    enum class Answered {
        Written,   // the answer is in place
        Abandoned, // the request file is gone, so its client gave up waiting: nothing written
        Failed,    // the answer could not be written
    };

    // Reads the request file `path`: an absolute name ending in ".SQL" or ".SQLPG", in a folder of
    // this user that only this user may write to, a regular file of this user (a link is not
    // followed) of at most `maxBytes` bytes of UTF-8 text. Nothing, with the reason in `failure`,
    // when it is not such a file or cannot be read.
    static std::unique_ptr<ParserAgentRequest> read(const QString& path, qint64 maxBytes,
                                                    QString& failure);

    const QString& path() const { return m_path; }
    // The request's text, its lines joined by LF.
    const QString& text() const { return m_text; }
    bool isPGSyntax() const { return m_isPGSyntax; }

    // Puts the answer file `contents` in place beside the request, unless the request file is gone.
    // `failure` says why when it is not Written.
    Answered answer(const QByteArray& contents, QString& failure);

private:
    ParserAgentRequest() = default;

    ParserAgentExchangeFolder m_folder;
    QString m_path;
    QString m_requestName;
    QString m_text;
    bool m_isPGSyntax = false;
};
