#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// The number of completed calls and the time they took, per key. Set by a host program that wants
// the totals; every caller checks that CallProfiler is set.
struct TProcAnaliza {
    int Apeluri = 0;  // completed calls
    qint64 Start = 0; // when the last call started, in milliseconds of the profiler's clock
    qint64 Timp = 0;  // accumulated time in milliseconds
};

class TCallProfiler {
public:
    // `clock` gives the time in milliseconds; by default a monotonic clock started with the
    // profiler. Tests give their own.
    explicit TCallProfiler(std::function<qint64()> clock = {});

    // Finds or creates the entry of Key and marks its start now.
    void Start(const QString& Key);
    // Counts a completed call of Key and adds the time since its matching Start. Calls of one key
    // may nest (a routine that calls itself): each Stop closes the latest Start still open. A Stop
    // with no Start open counts nothing, so an unbalanced Stop never adds a call that was not
    // made or the time since an earlier call.
    void Stop(const QString& Key);

    const QHash<QString, TProcAnaliza>& Entries() const { return m_entries; }

private:
    qint64 now() const;

    std::function<qint64()> m_clockFunction;
    QElapsedTimer m_clock;
    QHash<QString, TProcAnaliza> m_entries;
    // Start times of the calls of each key not yet stopped, latest last.
    QHash<QString, QList<qint64>> m_openStarts;
};

inline TCallProfiler* CallProfiler = nullptr;
