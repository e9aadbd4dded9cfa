#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// The test parsing service (kep_test_parser_agent, ParserAgentTestService.cpp) in a process of
// its own, listening on a local socket until the object goes.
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

private:
    QProcess m_process;
    QString m_socketFile;
};
