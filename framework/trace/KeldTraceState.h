#pragma once

#include <QDateTime>
#include <QList>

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
} // namespace KeldTraceState
