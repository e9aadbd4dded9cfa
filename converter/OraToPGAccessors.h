#pragma once

#include <QString>
#include <QStringList>

class OraToPGCatalogue;
class OraToPGPackageVariables;

// The accessor functions of a package's variables. Each variable V of package P gets a setter
// P_SETV, which stores the value in the session setting P.V, and two getters P_V and P_GETV,
// which read it back with the variable's type and fall back to its translated initial value; the
// getters follow the calling convention of converted functions (KEP_RESULT INOUT first, the
// filler FakeParam second). An accessor the package defines itself (catalogued as found in the
// Oracle source) is not generated; one the catalogue does not know yet gets its row.
class OraToPGAccessors {
public:
    OraToPGAccessors(OraToPGCatalogue& catalogue, OraToPGPackageVariables& variables);

    // Appends the accessors of the variables recorded for `package` to `lines`, and their names
    // to `functions`: every setter first, then the two getters of each variable.
    void write(const QString& package, QStringList& lines, QStringList& functions);

private:
    void writeSetter(const QString& package, const QString& variable, const QString& type,
                     QStringList& lines, QStringList& functions);
    void writeGetter(const QString& package, const QString& name, const QString& variable,
                     const QString& type, const QString& initial, QStringList& lines,
                     QStringList& functions);

    OraToPGCatalogue& m_catalogue;
    OraToPGPackageVariables& m_variables;
};
