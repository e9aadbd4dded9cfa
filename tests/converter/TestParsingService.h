#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <optional>
#include <sys/types.h>

// The test parsing service (kep_test_parser_agent, ParserAgentTestService.cpp: ParserAgentServer
// answering by marker lines) in a process of its own, listening on a local socket until the object
// goes.
class TTestParsingService {
public:
    TTestParsingService() = default;
    TTestParsingService(const TTestParsingService&) = delete;
    TTestParsingService& operator=(const TTestParsingService&) = delete;
    ~TTestParsingService() { stop(); }

    // Starts the service on the local socket `serverName` (the service's default, "ParserAgent",
    // when empty) with `environment`, and waits until it says it listens. False, with the reason
    // logged, when it does not start or does not get that far.
    bool start(const QString& serverName = QString(),
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    // Stops the service and removes the socket file it leaves.
    void stop();
    // Has the next start() run the service as the user `uid`, with the group of the same number
    // and no other groups. Only root may; a service that cannot switch does not start.
    void runAs(uid_t uid) { m_user = uid; }
    // Has the next start() run a service that refuses requests of more than `bytes` bytes.
    void limitRequests(qint64 bytes) { m_maxRequestBytes = bytes; }

private:
    QProcess m_process;
    std::optional<uid_t> m_user;
    std::optional<qint64> m_maxRequestBytes;
    QString m_socketFile;
};
