/*
 * Writes trace lines into the open trace window's log. Each function returns early when there is
 * no window, when the window is skipped, or when its switch for that kind of line is off. Shared
 * state lives in KeldTraceState: a stack of SQL start times paired by TraceSQLStart and
 * TraceSQLEnd, the chronometer's start and last step, and a flag that lets TraceCompanyHeader
 * write its header only once until another line is written.
 */
#include "KeldTrace.h"

#include "KeldTraceLog.h"
#include "KeldTraceState.h"

namespace {
// The log to write into: the open trace window's, unless it is skipped.
TKeldTraceLog* target() {
    TKeldTraceLog* log = OpenTraceWindow();
    // Gives null both when no window is open and when its log is marked Skip, so callers need only
    // one check.
    return log && !log->Skip ? log : nullptr;
}

QString separator(int count) {
    return QString(count, QChar(0x00AF));
}

QString cronoStartLine(const QDateTime& now, const QString& text) {
    return QStringLiteral("Start CRONO: ") + now.toString(QStringLiteral("hh mm:ss:zzz")) +
           QStringLiteral("->") + text;
}

void raiseTraceMessage(TKeldTraceLog* log, const QString& line) {
    if (log->OnTraceMessage)
        log->OnTraceMessage(line);
}
} // namespace

QString TraceDuration(qint64 milliseconds) {
    if (milliseconds < 0)
        milliseconds = 0;
    // 3723456 ms gives 1 hour, 2 minutes, 3 seconds and 456 ms, written as "1:02:03:456"; 65432 ms
    // gives "01:05:432".
    const qint64 hours = milliseconds / 3600000;
    const qint64 minutes = (milliseconds / 60000) % 60;
    const qint64 seconds = (milliseconds / 1000) % 60;
    const QString shortForm = QStringLiteral("%1:%2:%3")
                                  .arg(minutes, 2, 10, QLatin1Char('0'))
                                  .arg(seconds, 2, 10, QLatin1Char('0'))
                                  .arg(milliseconds % 1000, 3, 10, QLatin1Char('0'));
    // An hour or more keeps its hours in front, so a long statement never looks short.
    return hours > 0 ? QString::number(hours) + u':' + shortForm : shortForm;
}

void TraceLine(const QString& Text, const QString& Extra) {
    TKeldTraceLog* log = target();
    if (!log || !log->Debug)
        return;
    // Only Extra has its markers stripped; Text goes into the line as given.
    const QString line = Text + StripMarkers(Extra);
    log->AddLine(line);
    // Clearing the flag makes the next TraceCompanyHeader write its header again.
    KeldTraceState::CompanyHeaderWritten() = false;
    raiseTraceMessage(log, line);
}

namespace {
void traceTiming(const QString& step, const QString& operation) {
    // TraceStart("Save") at 14:03:07 writes "[14:03:07] Start Save " with a trailing blank. The
    // line goes through TraceLine, so it also depends on the Debug switch.
    TraceLine(u'[' + KeldTraceState::Now().toString(QStringLiteral("hh:mm:ss")) +
              QStringLiteral("] ") + step + u' ' + operation + u' ');
}
} // namespace

void TraceStart(const QString& Operation) {
    traceTiming(QStringLiteral("Start"), Operation);
}

void TraceEnd(const QString& Operation) {
    traceTiming(QStringLiteral("End"), Operation);
}

void TraceSQLStart(const QString& SQL) {
    TKeldTraceLog* log = target();
    if (!log || !log->SQL)
        return;
    // A start is pushed only when SQL lines are on; TraceSQLEnd takes the latest one, so nested
    // statements are paired innermost first.
    KeldTraceState::SqlStarts().append(KeldTraceState::Now());
    log->AddLine(SQL);
    KeldTraceState::CompanyHeaderWritten() = false;
}

void TraceSQLEnd(const QString& Tag) {
    TKeldTraceLog* log = target();
    QList<QDateTime>& starts = KeldTraceState::SqlStarts();
    // An end with no start on the stack writes nothing.
    if (!log || !SQLTraceEnabled || starts.isEmpty())
        return;
    const QDateTime start = starts.takeLast();
    log->AddLine(QStringLiteral("TIME=") + TraceDuration(start.msecsTo(KeldTraceState::Now())) +
                 u' ' + Tag);
    log->AddLine(separator(30));
}

void TraceCronoStart(const QString& Text) {
    TKeldTraceLog* log = target();
    if (!log || !DebugTraceEnabled)
        return;
    const QDateTime now = KeldTraceState::Now();
    QDateTime& start = KeldTraceState::CronoStart();
    // A chronometer that is already running is reported with its total before it restarts.
    if (start.isValid())
        log->AddLine(QStringLiteral(" Total=") + TraceDuration(start.msecsTo(now)) +
                     QStringLiteral("->Stop prev CRONO"));
    start = now;
    KeldTraceState::CronoLastStep() = now;
    const QString line = cronoStartLine(now, Text);
    log->AddLine(line);
    raiseTraceMessage(log, line);
}

void TraceCronoStep(const QString& Text, const QString& Extra) {
    TKeldTraceLog* log = target();
    if (!log || !DebugTraceEnabled)
        return;
    const QDateTime now = KeldTraceState::Now();
    QDateTime& start = KeldTraceState::CronoStart();
    QDateTime& lastStep = KeldTraceState::CronoLastStep();
    // A step with no chronometer running starts one at this step and writes a start line instead
    // of totals.
    if (start.isValid()) {
        log->AddLine(QStringLiteral("__ Total=") + TraceDuration(start.msecsTo(now)) +
                     QStringLiteral("(Last step=") + TraceDuration(lastStep.msecsTo(now)) +
                     QStringLiteral(")->") + Text + u' ' + Extra);
    } else {
        start = now;
        log->AddLine(cronoStartLine(now, Text) + u' ' + Extra);
    }
    // Moved on every step, so "Last step" is the time since the previous step or start.
    lastStep = now;
    KeldTraceState::CompanyHeaderWritten() = false;
}

void TraceDenied(const QString& Text, const QString& Extra) {
    TKeldTraceLog* log = target();
    if (!log || !log->Debug)
        return;
    log->AddDeniedLine(Text + Extra);
    log->AddDeniedLine(separator(13));
}

void TraceCompanyHeader(const QString& Company, const QString& Detail) {
    TKeldTraceLog* log = target();
    if (!log || KeldTraceState::CompanyHeaderWritten())
        return;
    // An empty company name writes the fixed administration line and ignores Detail.
    log->AddLine(Company.isEmpty()
                     ? QStringLiteral("Firma: (aplicatia de administrare)")
                     : QStringLiteral("Firma: ") + Company + QStringLiteral(", ") + Detail);
    log->AddLine(separator(44));
    KeldTraceState::CompanyHeaderWritten() = true;
}

void TraceMessage(const QString& Title, const QString& Text) {
    TKeldTraceLog* log = target();
    if (!log || (Title.isEmpty() && Text.isEmpty()))
        return;
    if (!TraceNoTimestamp) {
        log->AddLine(separator(23));
        log->AddLine(KeldTraceState::Now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    }
    if (!Title.isEmpty())
        log->AddLine(Title);
    QString body = Text;
    // Double CRs become single before every CR becomes CR LF, so "a\r\rb" gives "a\r\nb".
    body.replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
    body.replace(u'\r', QStringLiteral("\r\n"));
    if (!body.isEmpty())
        log->AddLine(body);
    // The beep needs both the log's Beep switch and a SoundBeep handler.
    if (log->Beep && log->SoundBeep)
        log->SoundBeep();
    KeldTraceState::CompanyHeaderWritten() = false;
}
