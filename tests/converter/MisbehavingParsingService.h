#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

// A parsing service that breaks the exchange on purpose, to show what the client does with a
// service it cannot trust; ParserAgentServer, which the test service runs, never does any of this.
// It runs in the test's own process and serves while the client waits, because the client lets the
// application process its events meanwhile.
class MisbehavingParsingService : public QObject {
    Q_OBJECT

public:
    enum class Misdeed {
        Refuse,      // replies "ERROR refused by the test service"
        NeverReply,  // takes the connection and says nothing
        NeverAnswer, // replies "OK" and writes no answer
        LinkAnswer,  // replies "OK" and puts a symbolic link to linkTarget() at the answer's name
        FifoAnswer,  // replies "OK" and puts a FIFO nobody writes into at the answer's name
        LateAnswer,  // replies "OK" and writes the answer "<late/>" a second and a half later
    };
    Q_ENUM(Misdeed)

    // Listens on the local socket `name`. False when it cannot.
    bool listen(const QString& name);
    // What the service does with the next requests; `linkTarget` is where a LinkAnswer points.
    void setMisdeed(Misdeed misdeed, const QString& linkTarget = QString());

private:
    void serve(QLocalSocket* socket);
    void misbehave(const QString& answerPath);

    QLocalServer m_server;
    Misdeed m_misdeed = Misdeed::Refuse;
    QString m_linkTarget;
};
