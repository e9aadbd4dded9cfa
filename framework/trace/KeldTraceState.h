#pragma once

#include <QDateTime>
#include <QList>
#include <functional>

// The trace operations' own memory: the open statement timings, the stopwatch and the
// company-header mark. Closing the trace window resets it.
namespace KeldTraceState {
// Start times of the TraceSQLStart calls not yet closed by TraceSQLEnd, latest last.
QList<QDateTime>& SqlStarts();
// The stopwatch's start and last step; invalid while it is not running.
QDateTime& CronoStart();
QDateTime& CronoLastStep();
// Set once the company header has been written since the last trace line.
bool& CompanyHeaderWritten();
void Reset();

// The time the trace operations stamp and measure with: the local date and time, unless a clock
// was set. Tests set one so that the durations and times the lines show are known.
QDateTime Now();
// Replaces the clock; an empty function gives the system's back. Reset leaves it alone.
void SetClock(std::function<QDateTime()> clock);
} // namespace KeldTraceState
