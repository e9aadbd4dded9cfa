#pragma once

#include "PgObjectSplit.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// What PostgreSQL made of one generated object.
struct PgObjectOutcome {
    PgObjectText object;
    QString fileName;        // the source file it was converted from
    bool accepted = false;   // created with check_function_bodies on
    QString failure;         // PostgreSQL's message when not accepted
    bool checked = false;    // plpgsql_check looked at it (an accepted PL/pgSQL routine)
    QStringList checkErrors; // the errors plpgsql_check reported (empty: clean)
    int checkWarnings = 0;
};

// A private PostgreSQL 15 server for the corpus check, run by the test fixture's script
// (tests/support/pg/pg_fixture.sh) in a folder of the build, with the extension plpgsql_check.
// The server is stopped and its files removed when the object goes.
class CorpusDatabase {
public:
    // Starts the server in `folder` and connects to it as its superuser; throws EKeldError with
    // the script's or the server's message when that fails.
    CorpusDatabase(const QString& fixtureScript, const QString& folder);
    ~CorpusDatabase();
    CorpusDatabase(const CorpusDatabase&) = delete;
    CorpusDatabase& operator=(const CorpusDatabase&) = delete;

    // Creates every object in a transaction of its own, so that one failure hides no other, in
    // rounds: an object that failed is tried again after a round that created others, for it may
    // have needed one of them (a type, a function a view calls). Then runs plpgsql_check on every
    // PL/pgSQL routine that was accepted.
    void createAll(QList<PgObjectOutcome>& outcomes);

private:
    // Creates the object `outcome` (number `index`), noting a PL/pgSQL routine for the check.
    bool create(PgObjectOutcome& outcome, qsizetype index);
    void check(PgObjectOutcome& outcome, qint64 oid);
    void exec(const QString& sql);

    QString m_fixtureScript;
    QString m_folder;
    QString m_connection;
    bool m_started = false;
    QList<QPair<qsizetype, qint64>> m_routines; // outcome index and function oid, to check
};
