#include "KeldTrace.h"

#include "KeldTraceLog.h"
#include "KeldTraceState.h"

namespace {
// The log to write into: the open trace window's, unless it is skipped.
TKeldTraceLog* target() {
    TKeldTraceLog* log = OpenTraceWindow();
    return log && !log->Skip ? log : nullptr;
}

QString separator(int count) {
    return QString(count, QChar(0x00AF));
}

qint64 since(const QDateTime& start) {
    return start.msecsTo(QDateTime::currentDateTime());
}

void raiseTraceMessage(TKeldTraceLog* log, const QString& line) {
    if (log->OnTraceMessage)
        log->OnTraceMessage(line);
}

QString cronoStartLine(const QString& text) {
    return QStringLiteral("Start CRONO: ") +
           QDateTime::currentDateTime().toString(QStringLiteral("hh mm:ss:zzz")) +
           QStringLiteral("->") + text;
}
} // namespace

QString TraceDuration(qint64 milliseconds) {
    if (milliseconds < 0)
        milliseconds = 0;
    const qint64 minutes = (milliseconds / 60000) % 60;
    const qint64 seconds = (milliseconds / 1000) % 60;
    return QStringLiteral("%1:%2:%3")
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(milliseconds % 1000, 3, 10, QLatin1Char('0'));
}

void TraceLine(const QString& Text, const QString& Extra) {
    TKeldTraceLog* log = target();
    if (!log || !log->Debug)
        return;
    const QString line = Text + StripMarkers(Extra);
    log->AddLine(line);
    KeldTraceState::CompanyHeaderWritten() = false;
    raiseTraceMessage(log, line);
}

void TraceSQLStart(const QString& SQL) {
    TKeldTraceLog* log = target();
    if (!log || !log->SQL)
        return;
    KeldTraceState::SqlStarts().append(QDateTime::currentDateTime());
    log->AddLine(SQL);
    KeldTraceState::CompanyHeaderWritten() = false;
}

void TraceSQLEnd(const QString& Tag) {
    TKeldTraceLog* log = target();
    QList<QDateTime>& starts = KeldTraceState::SqlStarts();
    if (!log || !SQLTraceEnabled || starts.isEmpty())
        return;
    const QDateTime start = starts.takeLast();
    log->AddLine(QStringLiteral("TIME=") + TraceDuration(since(start)) + u' ' + Tag);
    log->AddLine(separator(30));
}

void TraceCronoStart(const QString& Text) {
    TKeldTraceLog* log = target();
    if (!log || !DebugTraceEnabled)
        return;
    QDateTime& start = KeldTraceState::CronoStart();
    if (start.isValid())
        log->AddLine(QStringLiteral(" Total=") + TraceDuration(since(start)) +
                     QStringLiteral("->Stop prev CRONO"));
    start = QDateTime::currentDateTime();
    KeldTraceState::CronoLastStep() = start;
    const QString line = cronoStartLine(Text);
    log->AddLine(line);
    raiseTraceMessage(log, line);
}

void TraceCronoStep(const QString& Text, const QString& Extra) {
    TKeldTraceLog* log = target();
    if (!log || !DebugTraceEnabled)
        return;
    QDateTime& start = KeldTraceState::CronoStart();
    QDateTime& lastStep = KeldTraceState::CronoLastStep();
    if (start.isValid()) {
        log->AddLine(QStringLiteral("__ Total=") + TraceDuration(since(start)) +
                     QStringLiteral("(Last step=") + TraceDuration(since(lastStep)) +
                     QStringLiteral(")->") + Text + u' ' + Extra);
        lastStep = QDateTime::currentDateTime();
    } else {
        start = QDateTime::currentDateTime();
        lastStep = start;
        log->AddLine(cronoStartLine(Text) + u' ' + Extra);
    }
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
        log->AddLine(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    }
    if (!Title.isEmpty())
        log->AddLine(Title);
    QString body = Text;
    body.replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
    body.replace(u'\r', QStringLiteral("\r\n"));
    if (!body.isEmpty())
        log->AddLine(body);
    if (log->Beep && log->SoundBeep)
        log->SoundBeep();
    KeldTraceState::CompanyHeaderWritten() = false;
}
