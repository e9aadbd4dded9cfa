#pragma once

#include <QList>
#include <QString>

// One object the converter's PostgreSQL output creates: a CREATE [OR REPLACE] FUNCTION,
// PROCEDURE, VIEW, TYPE, DOMAIN (a collection type) or TRIGGER statement, with its final ";".
struct PgObjectText {
    QString kind; // "FUNCTION", "PROCEDURE", "VIEW", "TYPE", "DOMAIN" or "TRIGGER"
    QString name; // as written after the kind, up to "(" or a space
    QString text; // the whole statement
    int line = 0; // 1-based line of the output where it starts

    bool isRoutine() const { return kind == u"FUNCTION" || kind == u"PROCEDURE"; }
};

// The objects created by the PostgreSQL text `sql`, in order. The text is cut into statements at
// each ";" outside quotes, dollar quotes and comments, so that whatever the output holds between
// two objects (other statements, comments, marker lines) stays out of both; statements of other
// kinds are left out. A statement the text leaves open at its end counts as ending there.
QList<PgObjectText> SplitPgObjects(const QString& sql);
