#pragma once

#include "ParserAgentParse.h"

#include <QObject>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <map>
#include <memory>

class ParserAgentRequest;

// The parses of the requests the service has taken, run on worker threads so that the service goes
// on taking requests meanwhile: at most maxParallel() at once, the others waiting in the order they
// came. Every request ends within timeLimit() of being added: with its parse's result, or with a
// failure when its parse took longer or never started in that time. A parse that overruns keeps its
// worker until it returns (a thread cannot be stopped from outside), and its result is dropped; the
// other parses go on beside it.
//
// Lives on the thread whose event loop takes the requests; requests are added and end there.
class ParserAgentParseQueue : public QObject {
    Q_OBJECT

public:
    using Request = std::shared_ptr<ParserAgentRequest>;
    // Hears of the end of every request, once.
    using EndHandler = std::function<void(const Request&, const ParserAgentParseResult&)>;

    static constexpr int DefaultTimeLimitMs = 9000;

    ParserAgentParseQueue(ParserAgentParseFunction parse, EndHandler ended,
                          QObject* parent = nullptr);
    // Waits for the parses that still run; their results are dropped.
    ~ParserAgentParseQueue() override;

    // At most `count` parses at once (at least 1); the default is the number of processors, at
    // least 2. Set before the first request.
    void setMaxParallel(int count);
    int maxParallel() const { return m_pool.maxThreadCount(); }
    // The time a request may take from being added to its parse's result, in milliseconds.
    void setTimeLimit(int ms) { m_timeLimitMs = qMax(1, ms); }
    int timeLimit() const { return m_timeLimitMs; }

    // Queues the parse of `request`'s text.
    void add(Request request);

private:
    struct Job {
        Request request;
        bool running = false;
        bool ended = false;
    };

    void startWaiting();
    void launch(quint64 id, Job& job);
    void parsed(quint64 id, const ParserAgentParseResult& result);
    void expire(quint64 id);
    void end(Job& job, const ParserAgentParseResult& result);

    ParserAgentParseFunction m_parse;
    EndHandler m_ended;
    int m_timeLimitMs = DefaultTimeLimitMs;
    int m_running = 0;
    quint64 m_lastId = 0;
    std::map<quint64, Job> m_jobs;
    std::deque<quint64> m_waiting;
    // Last, so that it goes first: its end waits for the parses still running.
    QThreadPool m_pool;
};
