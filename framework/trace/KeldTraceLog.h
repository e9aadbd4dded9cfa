#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

// What the trace window holds and shows, without the window: its main line list, the access-denied
// list ("Acces respins"), its check boxes "Debug", "SQL", "Beep" and "NoMsg", and the skip switch.
// The trace operations (KeldTrace.h) and the interaction recorder write here; the window
// "Stiva de mesaje" shows the lists and binds its check boxes to the switches, so programs without
// widgets (and tests) can trace as well.
//
// A log is made current by OpenTraceLog and stops receiving lines at CloseTraceLog.
class TKeldTraceLog : public QObject {
    Q_OBJECT

public:
    explicit TKeldTraceLog(QObject* parent = nullptr);
    // A log that goes while it is the trace window's closes the trace window first, so no trace
    // operation writes into a log that is gone.
    ~TKeldTraceLog() override;

    const QStringList& Lines() const { return m_lines; }
    const QStringList& DeniedLines() const { return m_deniedLines; }
    // Adds a line to the main list or to the access-denied list. Neither looks at the switches:
    // the trace operations decide whether a line is written.
    void AddLine(const QString& line);
    void AddDeniedLine(const QString& line);
    void Clear();

    // The window's check boxes and its skip switch.
    bool Debug = false;
    bool SQL = false;
    bool Beep = false;
    bool NoMsg = false;
    bool Skip = false;

    // Raised with the line by TraceLine and TraceCronoStart (the window's OnTraceMessage).
    std::function<void(const QString&)> OnTraceMessage;
    // Sounds the system beep for TraceMessage while "Beep" is checked; the window sets it, since a
    // program without widgets has no beep to sound.
    std::function<void()> SoundBeep;

signals:
    void lineAdded(const QString& line);
    void deniedLineAdded(const QString& line);
    void cleared();

private:
    QStringList m_lines;
    QStringList m_deniedLines;
};

// The trace window's log, or null while no trace window exists.
inline TKeldTraceLog* TraceWindow = nullptr;
// The trace window exists and is open.
inline bool TraceWindowOpen = false;
// Mirrors the window's "SQL" check box; datasets read it before they trace a statement.
inline bool SQLTraceEnabled = false;
// Set when the window's "Debug" box is forced on; enables the stopwatch lines.
inline bool DebugTraceEnabled = false;
// TraceMessage writes no separator and time stamp before a message.
inline bool TraceNoTimestamp = false;

// Makes `log` the trace window's log and marks it open; a log other than the one open before
// starts with no statement timings, stopwatch or company-header mark. When the interaction recorder
// is on (RecorderOn), the log's skip switch is set, so the trace operations add nothing and the log
// holds the recorded script alone.
void OpenTraceLog(TKeldTraceLog* log);
// The trace window closed: nothing is written any more. Clears the stopwatch and the SQL timings.
void CloseTraceLog();
// The open trace window's log, or null when there is none or it is closed.
TKeldTraceLog* OpenTraceWindow();
