#pragma once

#include <QHash>
#include <QString>

// The SQLSTATEs of the user exceptions ("e_x EXCEPTION;") of the package being converted.
//
// A user exception has no PostgreSQL declaration. It gets a SQLSTATE of its own, derived from its
// identity rather than from its place in the walk, so that the codes of different packages
// practically never meet: a handler of one package's exception must not catch another package's
// exception passing through. The key "PACKAGE.NAME" or "PACKAGE.ROUTINE.NAME" (upper case,
// without quotes) is hashed with 64-bit FNV-1a over its UTF-8, which gives the same code on every
// run and platform. The hash picks five characters: the first one of the letters I to Z except P
// and X, a class PostgreSQL leaves to implementations (it uses P0 and XX itself), then four
// base-36 digits [0-9A-Z]. A code ending in "000" would name a whole class in a handler, and two
// exceptions of one package must not share a code: such a code is passed over by hashing the key
// followed by "#1", "#2", ... until a free one comes up. The first pass of a package records the
// package-level exceptions and the second finds them again under the same codes.
class OraToPGUserExceptions {
public:
    // Forgets the exceptions of the package converted before.
    void clear() { m_codes.clear(); }
    // Records the exception `name` declared in the routine `routine` of `package` (`routine`
    // empty for one of the package itself); a name met again keeps its code.
    void declare(const QString& package, const QString& routine, const QString& name);
    // The SQLSTATE of the exception called `name` in the routine `routine` of `package`: the
    // routine's own, else the package's; a qualified name ("PKG.E") is looked up as it is. Empty
    // when there is none.
    QString code(const QString& package, const QString& routine, const QString& name) const;

private:
    // Scope ("PACKAGE." or "PACKAGE.ROUTINE.") + upper name -> SQLSTATE.
    QHash<QString, QString> m_codes;
};
