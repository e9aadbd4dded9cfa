/*
 * Keeps the log's two line lists and signals each addition and each clearing, and switches which
 * log the process-wide trace pointers name; the trace memory is reset whenever the current log
 * changes or closes.
 */
#include "KeldTraceLog.h"

#include "KeldRecorderSwitches.h"
#include "KeldTraceState.h"

TKeldTraceLog::TKeldTraceLog(QObject* parent)
    : QObject(parent) {}

TKeldTraceLog::~TKeldTraceLog() {
    if (TraceWindow == this)
        CloseTraceLog();
}

void TKeldTraceLog::AddLine(const QString& line) {
    m_lines.append(line);
    emit lineAdded(line);
}

void TKeldTraceLog::AddDeniedLine(const QString& line) {
    m_deniedLines.append(line);
    emit deniedLineAdded(line);
}

void TKeldTraceLog::Clear() {
    m_lines.clear();
    m_deniedLines.clear();
    emit cleared();
}

void OpenTraceLog(TKeldTraceLog* log) {
    // Reopening the same log keeps its open statement timings and its stopwatch.
    if (log != TraceWindow)
        KeldTraceState::Reset();
    TraceWindow = log;
    TraceWindowOpen = log != nullptr;
    if (log && RecorderOn)
        log->Skip = true;
}

void CloseTraceLog() {
    TraceWindowOpen = false;
    TraceWindow = nullptr;
    KeldTraceState::Reset();
}

TKeldTraceLog* OpenTraceWindow() {
    return TraceWindowOpen ? TraceWindow : nullptr;
}
