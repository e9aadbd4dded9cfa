#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>

// The number of completed calls and the time they took, per key. Set by a host program that wants
// the totals; every caller checks that CallProfiler is set.
struct TProcAnaliza {
    int Apeluri = 0;  // completed calls
    qint64 Start = 0; // when the last call started, in milliseconds of the profiler's clock
    qint64 Timp = 0;  // accumulated time in milliseconds
};

class TCallProfiler {
public:
    TCallProfiler();

    // Finds or creates the entry of Key and marks its start now.
    void Start(const QString& Key);
    // Counts a completed call of Key and adds the time since its Start; nothing for an unknown key.
    void Stop(const QString& Key);

    const QHash<QString, TProcAnaliza>& Entries() const { return m_entries; }

private:
    QElapsedTimer m_clock;
    QHash<QString, TProcAnaliza> m_entries;
};

inline TCallProfiler* CallProfiler = nullptr;
