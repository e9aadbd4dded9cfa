/*
 * Turns a request path into a ParserAgentRequest and later writes its answer. read checks the
 * name, then opens the containing folder as a ParserAgentExchangeFolder and reads the file through
 * that open folder; answer places the answer through the same folder object. The text is kept with
 * its lines joined by LF, whatever line ends the file had.
 */
#include "ParserAgentRequest.h"

#include "ParserAgentProtocol.h"

#include <QDeadlineTimer>

using namespace Qt::StringLiterals;

namespace {

// Reading a request file of this user is quick; one that cannot be read in this time is not read.
constexpr int ReadTimeLimitMs = 5000;

} // namespace

std::unique_ptr<ParserAgentRequest> ParserAgentRequest::read(const QString& path, qint64 maxBytes,
                                                             QString& failure) {
    // With no slash, lastIndexOf gives -1 and the name is the whole path, which the absolute-path
    // check then refuses.
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    const QString answerName = ParserAgentProtocol::AnswerPathFor(name);
    // A bare suffix such as "/x/.SQL" maps to ".XML", equal to the suffix alone, so it is refused:
    // a request file needs an id before its suffix.
    if (!path.startsWith(u'/') || answerName.isEmpty() ||
        answerName == ParserAgentProtocol::AnswerSuffix) {
        failure = u"\"%1\" names no request file: an absolute path to a name ending in %2 or %3 "
                  "is expected"_s.arg(path, ParserAgentProtocol::OracleRequestSuffix,
                                      ParserAgentProtocol::PGRequestSuffix);
        return nullptr;
    }
    std::unique_ptr<ParserAgentRequest> request(new ParserAgentRequest);
    // A file right under the root has its slash at 0, and its folder is "/", not the empty string.
    const QString folder = slash == 0 ? u"/"_s : path.left(slash);
    if (!request->m_folder.open(folder, failure, ParserAgentExchangeFolder::IfMissing::Refuse))
        return nullptr;

    QByteArray bytes;
    const auto result =
        request->m_folder.read(name, ParserAgentExchangeFolder::FileRole::Request, maxBytes,
                               QDeadlineTimer(ReadTimeLimitMs), bytes, failure);
    if (result != ParserAgentExchangeFolder::ReadResult::Read)
        return nullptr;
    const std::optional<QStringList> lines = ParserAgentProtocol::DecodeLines(bytes);
    if (!lines) {
        failure = u"The request \"%1\" is not UTF-8 text"_s.arg(path);
        return nullptr;
    }
    request->m_path = path;
    request->m_requestName = name;
    // The request's text is known only after every check has passed; a failed read returns before
    // any field is set.
    request->m_text = lines->join(u'\n');
    request->m_isPGSyntax = ParserAgentProtocol::IsPGRequest(name);
    return request;
}

ParserAgentRequest::Answered ParserAgentRequest::answer(const QByteArray& contents,
                                                        QString& failure) {
    // A missing request file means the client gave up, so nothing is written that no one would
    // remove.
    if (!m_folder.contains(m_requestName)) {
        failure = u"The request \"%1\" is gone: its client stopped waiting"_s.arg(m_path);
        return Answered::Abandoned;
    }
    const QString answerName = ParserAgentProtocol::AnswerPathFor(m_requestName);
    return m_folder.place(answerName, contents, failure) ? Answered::Written : Answered::Failed;
}
