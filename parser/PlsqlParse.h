#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <pugixml.hpp>

// One syntax error: where it is and what was found there. The parser skips to the next object
// after each error and goes on.
struct PlsqlSyntaxError {
    int line = 0;    // 1-based
    int column = 0;  // 1-based, in characters
    QString message; // what was expected and what was found
    QString context; // the source line the error is on, as written

    // "line L, column C: message" followed by the context line.
    QString toString() const;
};

// An object of the source that was parsed into the tree.
struct PlsqlParsedObject {
    // "PACKAGE", "PACKAGE BODY", "FUNCTION", "PROCEDURE", "TRIGGER", "TYPE", "TYPE BODY",
    // "VIEW", "BLOCK" (an anonymous block) or "SQL" (a single SQL statement, other DDL
    // included).
    QString kind;
    QString name;   // as written, without schema and quotes; empty for blocks and SQL statements
    QString schema; // as written, empty when not given
    int line = 0;   // where the object starts
};

// What a parse found.
struct PlsqlParseReport {
    QList<PlsqlParsedObject> objects;
    QList<PlsqlSyntaxError> errors;
    // Remarks that are not errors, such as the branch taken at each conditional compilation.
    QStringList notes;

    bool clean() const { return errors.isEmpty(); }
};

struct PlsqlParseOptions {
    // The text is in PostgreSQL's syntax (the service's second kind of request).
    bool pgSyntax = false;
};

// Parses `source` into `document`, replacing what it held, as the tree the converter walks:
// "sqlscript" holding one "statement" per object parsed. Objects with a syntax error are left
// out of the tree and reported. Never throws for bad input; safe to call on several threads at
// once with documents of their own.
PlsqlParseReport ParsePlsql(QStringView source, pugi::xml_document& document,
                            const PlsqlParseOptions& options = {});

// The tree as UTF-8 XML text, "<sqlscript>" alone on the first line (a first line holding
// "ERROR" reads as a failed parse for the converter).
QByteArray PlsqlTreeText(const pugi::xml_document& document);
