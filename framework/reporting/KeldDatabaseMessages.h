#pragma once

#include "KeldDBCtrl32Global.h"
#include "KeldDataAccessTag.h"

#include <QString>

// The texts of database errors as the user reads them: the message of an error raised by the data
// access layer, cleaned of the layer's tags and, for the errors a user can act on, replaced by a
// Romanian text. Pure text work: the exception handler calls these and shows the result.

// An error message made ready for translation. The first DataAccessProductTag, "[Phys]" and
// "[Ora] " (exact case) are taken out; an Oracle message ("ORA-" in any case, then the number and
// a colon) becomes "Oracle Error: " + number + " - " + the text after the colon ("ORA-" without a
// colon gives the number -1 and the whole rest as the text). Then:
// - 54 (resource busy): the lock text, worded for a save while `postInProgress`, which is cleared;
// - 20999 (a message raised by server code between "|" marks): the text after the first "|" and
//   the blank or line break that follows it, up to the next "|"; without a second "|" it runs to
//   the end, and when that leaves no text, or there is no "|", the message is written as for any
//   other number.
// A message that is not an Oracle one, or whose number before the colon is not a number, is
// returned unchanged, tags included. Line feeds are left to the caller.
QString NormaliseExceptionMessage(const QString& message, bool& postInProgress = PostInProgress);

// The user's text for a message NormaliseExceptionMessage returned, on the engine in use.
// PostgreSQL:
// - a referential error ("ERROR" in any case and "update or delete"): "Exista referinte in baza de
//   date la aceasta inregistrare !", with the name of the "fk_" constraint the server names in
//   upper case between parentheses on a new line;
// - a row or table lock not obtained ("could not obtain lock", SQLSTATE 55P03): the lock text of
//   Oracle's error 54, worded for a save while `postInProgress`, which is cleared;
// - a transaction conflict ("could not serialize access", 40001, or "deadlock detected", 40P01):
//   the text of Oracle's error 60.
// Oracle, for a message "Oracle Error: " + number + " - " + text:
// - 2292 (child records found): the referential text, with the first parenthesised part of the
//   message (the constraint) on a new line;
// - 60 (deadlock): "A aparut un conflict cu o alta tranzactie la salvarea documentului." and, on a
//   new line, "Incearca din nou".
// Every other message is returned as it is. A new line is a carriage return, as in the messages
// the exception handler shows.
QString TranslateDatabaseMessage(const QString& message, bool isPostgreSQL,
                                 bool& postInProgress = PostInProgress);
