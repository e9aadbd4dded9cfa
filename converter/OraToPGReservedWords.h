#pragma once

#include <QString>

// PostgreSQL's reserved key words, which a name must be quoted to be where PostgreSQL declares
// it (a composite type's attribute); after a dot (r.offset) PostgreSQL takes them as names.

// Whether `name` (any case, unquoted) is a key word PostgreSQL reserves, also for function and
// type names: OFFSET, COLUMN, LEFT, ...
bool IsPGReservedWord(const QString& name);

// The attribute name `name` as a CREATE TYPE declares it: a reserved key word quoted in lower
// case, which is how the unquoted names referring to it read; any other name as written.
QString PGAttributeName(const QString& name);
