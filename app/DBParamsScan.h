#pragma once

#include "KeldAsciiCase.h"

#include <QString>
#include <QStringList>

// The line scans of the parameter editor over "DBParams.ini" and "KEPWebServer.ini". They work on
// lines in memory; reading and writing the files is the form's.

enum class TDBEngine { Oracle, PostgreSQL };

// What the start-up scan finds: the entry labels of [ORACLE] and [POSTGRESQL] in line order, the
// label of the current Oracle database (empty when no entry holds it) and the first 30 characters
// of the current PostgreSQL server name (empty when no key line was met).
struct TDBParamsChoices {
    QStringList OraItems;
    QStringList PGItems;
    QString OraLabel;
    QString PGCurrent;
};

// Collects the choices into `found` as it goes. Every line between a section header and the
// section's key line ("ORADBNAME=", "SERVERNAME=" at the start of a line, any case) is an entry,
// labelled by the text before its first "=" (empty when there is none). An Oracle entry is current
// when its value (after the first "=", blanks trimmed) equals currentOra ignoring case; the last
// such entry wins. A section without its key line throws EListError with the line count, leaving
// what was collected in `found`.
void ScanDBParamsLines(const QStringList& lines, const QString& currentOra,
                       TDBParamsChoices& found);

// The database name written beside `label` in an [ORACLE] entry line (blanks trimmed); empty
// when no entry has that label.
QString ReadOracleEntryValue(const QStringList& lines, const QString& label);

// Whether an entry line of `engine`'s section ([ORACLE] or [POSTGRESQL]) has the label `label`
// (an item caption: the text before its "=" in upper case).
bool HasDBParamsEntry(const QStringList& lines, TDBEngine engine, const QString& label);

// The lines after a save: in [DB] the "POSTGRES=" line becomes "POSTGRES=1" or "POSTGRES=0"; in the
// chosen engine's section the key line becomes "ORADBNAME=" or "SERVERNAME=" + newValue. Lines
// from a header to its key line are turned to upper case; everything else keeps its text. A
// section without its key line throws EListError with the line count.
QStringList RewriteDBParamsLines(QStringList lines, TDBEngine engine, const QString& newValue);

// "KEPWebServer.ini" after a save: up to the first line that already holds the chosen flag
// ("POSTGRES=1" for PostgreSQL, "POSTGRES=0" for Oracle, any case), every line holding the other
// flag is turned to upper case with each of its flags switched.
QStringList RewriteWebServerLines(QStringList lines, TDBEngine engine);
