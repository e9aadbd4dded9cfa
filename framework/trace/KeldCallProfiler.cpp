#include "KeldCallProfiler.h"

TCallProfiler::TCallProfiler() {
    m_clock.start();
}

void TCallProfiler::Start(const QString& Key) {
    m_entries[Key].Start = m_clock.elapsed();
}

void TCallProfiler::Stop(const QString& Key) {
    const auto entry = m_entries.find(Key);
    if (entry == m_entries.end())
        return;
    ++entry->Apeluri;
    entry->Timp += m_clock.elapsed() - entry->Start;
}
