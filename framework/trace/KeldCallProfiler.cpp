/*
 * Times calls per key with a stack of open start times, read from the clock passed in or, when
 * none is given, from the profiler's own elapsed timer.
 */
#include "KeldCallProfiler.h"

TCallProfiler::TCallProfiler(std::function<qint64()> clock)
    : m_clockFunction(std::move(clock)) {
    m_clock.start();
}

qint64 TCallProfiler::now() const {
    return m_clockFunction ? m_clockFunction() : m_clock.elapsed();
}

void TCallProfiler::Start(const QString& Key) {
    const qint64 started = now();
    // Start is overwritten by each Start, even while earlier calls of the key are still open.
    m_entries[Key].Start = started;
    m_openStarts[Key].append(started);
}

void TCallProfiler::Stop(const QString& Key) {
    const auto entry = m_entries.find(Key);
    const auto open = m_openStarts.find(Key);
    if (entry == m_entries.end() || open == m_openStarts.end() || open->isEmpty())
        return;
    ++entry->Apeluri;
    entry->Timp += now() - open->takeLast();
}
