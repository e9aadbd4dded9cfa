#pragma once

#include <QString>

// The trace operations. Each writes into the trace window's log (KeldTraceLog.h) only while the
// window is open, not skipped and the switch it names is on; otherwise it does nothing. None of
// them throws.

// Text + StripMarkers(Extra), while "Debug" is checked.
void TraceLine(const QString& Text, const QString& Extra = QString());
// The timing lines of an operation, through TraceLine: "[hh:mm:ss] Start " + Operation + " " and
// "[hh:mm:ss] End " + Operation + " ".
void TraceStart(const QString& Operation);
void TraceEnd(const QString& Operation);
// The statement text, while "SQL" is checked; starts its timing. Pairs nest: each
// TraceSQLEnd closes the latest open TraceSQLStart.
void TraceSQLStart(const QString& SQL);
// "TIME=" + the time since the matching TraceSQLStart ("nn:ss:zzz") + " " + Tag and a separator
// of 30 "¯", while SQLTraceEnabled. Nothing without an open TraceSQLStart.
void TraceSQLEnd(const QString& Tag);
// The stopwatch, while DebugTraceEnabled.
void TraceCronoStart(const QString& Text);
void TraceCronoStep(const QString& Text, const QString& Extra = QString());
// Text + Extra and a separator of 13 "¯" in the access-denied list, while "Debug" is checked.
void TraceDenied(const QString& Text, const QString& Extra = QString());
// "Firma: " + Company + ", " + Detail and a separator of 44 "¯", once after each trace line.
void TraceCompanyHeader(const QString& Company, const QString& Detail);
// A message shown to the user, with its title, after a separator and the date and time.
void TraceMessage(const QString& Title, const QString& Text);

// Removes the framework's message formatting codes: "$" and a digit 1 to 5, "%", "&", "~", and
// "@" or "^" with one or two digits. The last character is never examined.
void StripMarkers(QString& Text);
QString StripMarkers(const QString& Text);

// A duration as the trace writes it: minutes, seconds and milliseconds, "nn:ss:zzz"; from an hour
// on the hours come first, "h:nn:ss:zzz". A negative duration (the clock set back) is zero.
QString TraceDuration(qint64 milliseconds);
