/*
 * Runs each added request's parse on the thread pool and reports each request's end through the
 * end handler. add gives a request a new id, stores its Job, queues the id and arms a timer;
 * startWaiting then launches queued jobs while fewer than maxParallel() run. A worker's result
 * comes back to this object's thread as a queued call to parsed, which ends the job unless its
 * timer already did, then frees its slot. expire ends a job that is still waiting or running when
 * the time limit passes; a running one stays in m_jobs until its result arrives.
 */
#include "ParserAgentParseQueue.h"

#include "ParserAgentRequest.h"

#include <QThread>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <new>

using namespace Qt::StringLiterals;

namespace {

// The parse function's result; an exception it lets out becomes a failure, so that it ends the
// request and not the worker thread with the whole service.
ParserAgentParseResult parseSafely(const ParserAgentParseFunction& parse, const QString& text,
                                   bool isPGSyntax) {
    try {
        return parse(text, isPGSyntax);
    } catch (const std::bad_alloc&) {
        return ParserAgentParseResult::failure(u"The parser ran out of memory"_s);
    } catch (const std::exception& error) {
        return ParserAgentParseResult::failure(
            u"The parser failed: %1"_s.arg(QString::fromUtf8(error.what())));
    } catch (...) {
        return ParserAgentParseResult::failure(u"The parser failed without a reason"_s);
    }
}

} // namespace

ParserAgentParseQueue::ParserAgentParseQueue(ParserAgentParseFunction parse, EndHandler ended,
                                             QObject* parent)
    : QObject(parent)
    , m_parse(std::move(parse))
    , m_ended(std::move(ended)) {
    // With at least 2 workers, one parse that overruns still leaves a worker for the next request.
    setMaxParallel(std::max(2, QThread::idealThreadCount()));
}

ParserAgentParseQueue::~ParserAgentParseQueue() = default;

void ParserAgentParseQueue::setMaxParallel(int count) {
    m_pool.setMaxThreadCount(std::max(1, count));
}

void ParserAgentParseQueue::add(Request request) {
    // Ids start at 1 and only grow, so the timer of a job already erased finds nothing under its
    // id and returns.
    const quint64 id = ++m_lastId;
    m_jobs.emplace(id, Job{std::move(request)});
    m_waiting.push_back(id);
    // Armed at add, so the limit counts the time spent waiting too; the context object `this`
    // drops the timer if the queue goes first.
    QTimer::singleShot(m_timeLimitMs, this, [this, id] { expire(id); });
    startWaiting();
}

void ParserAgentParseQueue::startWaiting() {
    while (m_running < maxParallel() && !m_waiting.empty()) {
        const quint64 id = m_waiting.front();
        m_waiting.pop_front();
        launch(id, m_jobs.at(id));
    }
}

void ParserAgentParseQueue::launch(quint64 id, Job& job) {
    job.running = true;
    ++m_running;
    // The worker gets copies of the function, the text and the syntax flag, so it never touches
    // the Job or the request, which end() may reset meanwhile.
    m_pool.start([this, id, parse = m_parse, text = job.request->text(),
                  isPGSyntax = job.request->isPGSyntax()] {
        const ParserAgentParseResult result = parseSafely(parse, text, isPGSyntax);
        // The result is handed back through this object's event loop, so m_running and m_jobs are
        // changed on its thread alone.
        QMetaObject::invokeMethod(
            this, [this, id, result] { parsed(id, result); }, Qt::QueuedConnection);
    });
}

void ParserAgentParseQueue::parsed(quint64 id, const ParserAgentParseResult& result) {
    // Counted down even for a job that already ended, because its worker was held until now.
    --m_running;
    const auto job = m_jobs.find(id);
    if (!job->second.ended)
        end(job->second, result);
    m_jobs.erase(job);
    startWaiting();
}

void ParserAgentParseQueue::expire(quint64 id) {
    const auto job = m_jobs.find(id);
    if (job == m_jobs.end() || job->second.ended)
        return;
    if (job->second.running) {
        // The result, when it comes, is dropped; the job stays until then, holding its worker.
        end(job->second,
            ParserAgentParseResult::failure(
                u"The parse took longer than %1 ms, the most this service allows"_s.arg(
                    m_timeLimitMs)));
        return;
    }
    // A waiting job has no worker whose result would erase it later, so it leaves the queue and
    // the map here.
    std::erase(m_waiting, id);
    end(job->second, ParserAgentParseResult::failure(
                         u"The text waited %1 ms without being parsed: the service is busy with "
                         "other requests"_s.arg(m_timeLimitMs)));
    m_jobs.erase(job);
}

void ParserAgentParseQueue::end(Job& job, const ParserAgentParseResult& result) {
    // Set before the handler is called, so the job's later result is dropped in parsed.
    job.ended = true;
    m_ended(job.request, result);
    job.request.reset();
}
