/*
 * Runs the test parsing service binary as a child process, passing the socket name and an optional
 * request limit. It waits for the child's "ready" line, and on stop kills the child and deletes
 * the socket file it leaves.
 */
#include "TestParsingService.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <grp.h>
#include <unistd.h>

bool TTestParsingService::start(const QString& serverName, const QProcessEnvironment& environment) {
    const QString name = serverName.isEmpty() ? QStringLiteral("ParserAgent") : serverName;
    // A killed service leaves its socket behind, in the temporary folder it was given.
    m_socketFile =
        QDir(environment.value(QStringLiteral("TMPDIR"), QDir::tempPath())).filePath(name);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (m_user) {
        // Runs in the child before exec. Groups are dropped before setuid because the child could
        // no longer change them afterwards, and any failure exits with 127.
        m_process.setChildProcessModifier([uid = *m_user] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(uid)) != 0 || ::setuid(uid) != 0)
                ::_exit(127);
        });
    }
    QStringList arguments{name};
    if (m_maxRequestBytes)
        arguments.append(QString::number(*m_maxRequestBytes));
    m_process.start(QStringLiteral(KEP_TEST_PARSER_AGENT), arguments);
    if (!m_process.waitForStarted()) {
        qWarning("The test parsing service did not start: %s", qPrintable(m_process.errorString()));
        return false;
    }
    // Polls in 100 ms steps for a whole line, for at most 30 seconds, and stops early when the
    // process exits.
    const QDeadlineTimer deadline(30000);
    while (!m_process.canReadLine() && !deadline.hasExpired() &&
           m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(100);
    const QByteArray line = m_process.readLine().trimmed();
    // Anything other than exactly "ready", including an empty line after a timeout or a crash,
    // counts as a failure.
    if (line != "ready") {
        qWarning("The test parsing service did not get ready: \"%s\"", line.constData());
        return false;
    }
    return true;
}

void TTestParsingService::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Waiting for the exit before removing the socket file keeps the dying process from leaving it
    // behind again.
    m_process.kill();
    m_process.waitForFinished();
    QFile::remove(m_socketFile);
}
