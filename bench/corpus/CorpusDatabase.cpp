/*
 * Starts a PostgreSQL server through a fixture script, connects through Qt's QPSQL driver, and
 * prepares a `corpus` schema with plpgsql_check and the support functions. It then creates the
 * generated objects and checks the PL/pgSQL routines among them. createAll retries failed objects
 * round after round, so an object that needs one listed after it is created in a later round. Each
 * create runs in its own transaction. Checks come after all creation, each in a transaction that
 * is rolled back. The destructor removes the connection, and stops the server only once it was
 * started.
 */
#include "CorpusDatabase.h"

#include "KeldExceptions.h"
#include "OraToPGSupportScript.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

// Runs the fixture's script with `action` on `folder`; throws with its messages when it fails.
void runFixture(const QString& script, const QString& action, const QString& folder) {
    QProcess process;
    // Merged channels put the script's stderr into the thrown message too.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(u"bash"_s, {script, action, folder});
    // Fails on a five-minute timeout, a crash or a nonzero exit code.
    if (!process.waitForFinished(300'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw EKeldError(u"pg_fixture.sh %1 %2 failed: %3"_s.arg(
            action, folder, QString::fromLocal8Bit(process.readAll()).trimmed()));
}

// The value of `name` in the connection settings the fixture wrote.
QString connectionSetting(const QString& folder, const QString& name) {
    QFile file(folder + u"/connection.env"_s);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(file.fileName(), file.errorString());
    // The first line starting with "NAME=" wins; its value is the rest of that line.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(name.toUtf8() + '='))
            return QString::fromUtf8(line.mid(name.size() + 1));
    throw EKeldError(u"%1 holds no %2"_s.arg(file.fileName(), name));
}

// PostgreSQL's message without the "ERROR:" the driver puts before it.
QString errorText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        return error.text().trimmed();
    // "ERROR:  relation x does not exist" becomes "relation x does not exist"; with no database
    // text, the driver's own text is used.
    if (text.startsWith(u"ERROR:"))
        text = text.mid(6).trimmed();
    return text;
}

} // namespace

CorpusDatabase::CorpusDatabase(const QString& fixtureScript, const QString& folder)
    : m_fixtureScript(fixtureScript)
    , m_folder(folder)
    , m_connection(u"kep_corpus_check"_s) {
    // Checked before the fixture starts, so a missing driver starts no server.
    if (!QSqlDatabase::isDriverAvailable(u"QPSQL"_s))
        throw EKeldError(u"the Qt PostgreSQL driver (QPSQL) is not installed"_s);
    runFixture(m_fixtureScript, u"start"_s, m_folder);
    // The destructor stops the server only when this is set.
    m_started = true;
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, m_connection);
    db.setHostName(connectionSetting(m_folder, u"KEP_TEST_PGHOST"_s));
    db.setPort(connectionSetting(m_folder, u"KEP_TEST_PGPORT"_s).toInt());
    db.setDatabaseName(connectionSetting(m_folder, u"KEP_TEST_PGDATABASE"_s));
    // The extension needs the superuser; the server trusts local connections.
    db.setUserName(u"postgres"_s);
    if (!db.open())
        throw EKeldError(u"cannot connect to the corpus server: "_s + errorText(db.lastError()));
    exec(u"SET client_min_messages = warning"_s);
    // A generated object never runs here, but a check that hangs must not stop the report.
    exec(u"SET statement_timeout = '60s'"_s);
    exec(u"CREATE EXTENSION IF NOT EXISTS plpgsql_check"_s);
    exec(u"CREATE SCHEMA corpus"_s);
    // Unqualified objects created later land in `corpus`.
    exec(u"SET search_path = corpus, public"_s);
    exec(u"SET check_function_bodies = on"_s);
    // The functions the generated code calls for what PostgreSQL lacks, as oratopg -o writes
    // them beside its outputs to be run first.
    exec(OraToPGSupportScript());
}

CorpusDatabase::~CorpusDatabase() {
    if (QSqlDatabase::contains(m_connection)) {
        // `false` keeps database() from opening the connection just to close it.
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
    if (!m_started)
        return;
    try {
        runFixture(m_fixtureScript, u"stop"_s, m_folder);
    } catch (const EKeldError& error) {
        qWarning("%s", qPrintable(error.message()));
    }
}

void CorpusDatabase::exec(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(sql))
        throw EKeldError(
            u"%1 failed on the corpus server: %2"_s.arg(sql, errorText(query.lastError())));
}

void CorpusDatabase::createAll(QList<PgObjectOutcome>& outcomes) {
    QList<qsizetype> pending;
    for (qsizetype i = 0; i < outcomes.size(); ++i)
        pending.append(i);
    bool progress = true;
    // Ends when nothing is pending or a round creates nothing. For example, if A needs B, which
    // comes after it, round 1 fails A and creates B, and round 2 creates A. Objects still pending
    // keep their last failure.
    while (progress && !pending.isEmpty()) {
        progress = false;
        QList<qsizetype> failed;
        for (const qsizetype i : pending) {
            if (create(outcomes[i], i))
                progress = true;
            else
                failed.append(i);
        }
        pending = failed;
    }
    // Checked once everything is there, so that a routine's calls of later ones resolve.
    for (const auto& [index, oid] : m_routines)
        check(outcomes[index], oid);
}

bool CorpusDatabase::create(PgObjectOutcome& outcome, qsizetype index) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // The transaction lets the pg_proc query below find only rows written by this statement.
    if (!db.transaction())
        throw EKeldError(u"cannot start a transaction: "_s + errorText(db.lastError()));
    QSqlQuery query(db);
    if (!query.exec(outcome.object.text)) {
        outcome.failure = errorText(query.lastError());
        // Rolled back and reported as not created, so createAll tries it again in a later round.
        db.rollback();
        return false;
    }
    // The routine this transaction created or replaced; PL/pgSQL ones are checked later.
    if (outcome.object.isRoutine() &&
        query.exec(u"SELECT p.oid FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang "
                   "WHERE p.xmin = pg_current_xact_id()::xid AND l.lanname = 'plpgsql' "
                   "AND p.prorettype NOT IN ('trigger'::regtype, 'event_trigger'::regtype)"_s) &&
        query.next())
        m_routines.append({index, query.value(0).toLongLong()});
    if (!db.commit())
        throw EKeldError(u"cannot commit: "_s + errorText(db.lastError()));
    // Clears a failure left by an earlier round.
    outcome.accepted = true;
    outcome.failure.clear();
    return true;
}

void CorpusDatabase::check(PgObjectOutcome& outcome, qint64 oid) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Rolled back at the end, so nothing the check leaves behind stays.
    db.transaction();
    QSqlQuery query(db);
    outcome.checked = true;
    if (!query.exec(
            u"SELECT level, message FROM plpgsql_check_function_tb(%1::oid::regprocedure)"_s.arg(
                oid))) {
        // A check query that fails counts as one check error.
        outcome.checkErrors.append(errorText(query.lastError()));
    } else {
        while (query.next()) {
            // Rows with level "error" are errors; every other level counts as a warning.
            if (query.value(0).toString() == u"error")
                outcome.checkErrors.append(query.value(1).toString());
            else
                ++outcome.checkWarnings;
        }
    }
    db.rollback();
}
