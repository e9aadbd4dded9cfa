/*
 * Generates the PL/pgSQL accessor functions of one package's variables as text lines. write takes
 * the variables from the shared OraToPGPackageVariables and hands each function to writeSetter or
 * writeGetter, every setter before any getter. Both ask the catalogue first: when existsInOracle
 * returns true nothing is written, otherwise the function text is appended to lines and its name
 * to functions. Afterwards a catalogue row is added only when the out flag found stayed false,
 * with kind 1 for a setter and 2 for a getter.
 */
#include "OraToPGAccessors.h"

#include "OraToPGCatalogue.h"
#include "OraToPGHelpers.h"
#include "OraToPGPackageVariables.h"

OraToPGAccessors::OraToPGAccessors(OraToPGCatalogue& catalogue, OraToPGPackageVariables& variables)
    : m_catalogue(catalogue)
    , m_variables(variables) {}

void OraToPGAccessors::write(const QString& package, QStringList& lines, QStringList& functions) {
    const QList<TPackageVariable> variables = m_variables.all();
    for (const TPackageVariable& variable : variables)
        writeSetter(package, variable.NumeOriginal, variable.TipData, lines, functions);
    // Each variable yields two getters with the same body, one named after the variable and one
    // with a GET prefix; variable X of package P gives P_X and P_GETX.
    for (const TPackageVariable& variable : variables) {
        writeGetter(package, variable.NumeOriginal, variable.NumeOriginal, variable.TipData,
                    variable.ValIniPG, lines, functions);
        writeGetter(package, QStringLiteral("GET") + variable.NumeOriginal, variable.NumeOriginal,
                    variable.TipData, variable.ValIniPG, lines, functions);
    }
}

void OraToPGAccessors::writeSetter(const QString& package, const QString& variable,
                                   const QString& type, QStringList& lines,
                                   QStringList& functions) {
    const QString name = QStringLiteral("SET") + variable;
    bool found = false;
    // A true return means the package's own source defines this accessor, so none is generated;
    // found separately reports whether the catalogue already knows it.
    if (m_catalogue.existsInOracle(package, name, found))
        return;
    // For package P and variable X the function is P_SETX with the single parameter aX, and the
    // session setting it writes is named P.X.
    const QString function = package + "_" + name;
    functions.append(function);
    // The value always goes as text: set_config takes text, and a typed argument of another
    // type would not match its signature.
    lines << QStringLiteral("CREATE OR REPLACE FUNCTION ") + function << QStringLiteral("(")
          << QStringLiteral("a") + variable + " " + m_variables.pgType(type)
          << QStringLiteral(") RETURNS void AS") << QStringLiteral("$BODY$")
          << QStringLiteral("begin")
          << QStringLiteral("perform set_config('") + package + "." + variable + "'," + "a" +
                 variable + "::varchar,false);"
          << FunctionClosingLines() << QString() << QString() << QString();
    // Kind 1 marks a setter; the row is added only for an accessor the catalogue did not know yet.
    if (!found)
        m_catalogue.appendAccessor(package, name, 1, variable, type);
}

void OraToPGAccessors::writeGetter(const QString& package, const QString& name,
                                   const QString& variable, const QString& type,
                                   const QString& initial, QStringList& lines,
                                   QStringList& functions) {
    bool found = false;
    if (m_catalogue.existsInOracle(package, name, found))
        return;
    const QString function = package + "_" + name;
    functions.append(function);
    // current_setting without missing_ok raises undefined_object for a setting never made in the
    // session, which the handler turns into the declared initial value; a setting that exists
    // but is empty (as a rolled-back set_config leaves it) reads as NULL.
    const QString read = QStringLiteral("NULLIF(current_setting('") + package + "." + variable +
                         "'), '')" + m_variables.settingCast(type);
    // The value comes back through the INOUT parameter KEP_RESULT. The inner BEGIN ... EXCEPTION
    // block wraps only the read, so a missing setting returns the initial value, or NULL when that
    // is empty, while other errors propagate.
    lines << QStringLiteral("CREATE OR REPLACE FUNCTION ") + function << QStringLiteral("(")
          << QStringLiteral("KEP_RESULT INOUT ") + m_variables.pgType(type) +
                 ", FakeParam INOUT numeric "
          << QStringLiteral(") AS") << QStringLiteral("$BODY$") << QStringLiteral("begin")
          << QStringLiteral("BEGIN ") << QStringLiteral("  KEP_Result := ") + read + ";"
          << QStringLiteral("  RETURN ;")
          << QStringLiteral("  EXCEPTION WHEN undefined_object THEN")
          << QStringLiteral("KEP_Result := ") +
                 (initial.isEmpty() ? QStringLiteral("NULL") : initial) + ";"
          << QStringLiteral("RETURN ;") << QStringLiteral("END;") << FunctionClosingLines()
          << QString() << QString() << QString();
    // Kind 2 marks a getter; name may carry the GET prefix, but variable is always the bare
    // setting name.
    if (!found)
        m_catalogue.appendAccessor(package, name, 2, variable, type);
}
