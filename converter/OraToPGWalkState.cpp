/*
 * Keeps the records of the routine being walked and a stack of enclosing routine scopes. Lookups
 * normalise names with key() and search the scopes innermost first, where a plain variable of an
 * inner scope can end the search. Types declared between routines go into a per-package map that
 * outlives the scopes. setAsideRoutine and restoreRoutine bracket a nested routine.
 */
#include "OraToPGWalkState.h"

#include "OraToPGHelpers.h"

#include <utility>

// The routine's lists are not emptied here; clearRoutineLocals does that.
void OraToPGWalkState::beginRoutine(const QString& name) {
    m_routine.m_lastAlias = 0;
    m_routine.m_name = name;
}

void OraToPGWalkState::clearRoutineLocals() {
    m_routine.m_loopRecords.clear();
    m_routine.m_intoLocals.clear();
    m_routine.m_cursorDefaults.clear();
    m_routine.m_typeDefinitions.clear();
}

// Scopes, package types and the switches are left as they are.
void OraToPGWalkState::abandonWalk() {
    m_routine = TRoutine();
    m_hoisted.clear();
    m_queryStores.clear();
}

// Only the four lists are emptied. The name, alias counter and body and declare lines stay, so the
// nested routine continues the outer alias numbering unless beginRoutine resets it.
OraToPGWalkState::TRoutine OraToPGWalkState::setAsideRoutine() {
    TRoutine saved = m_routine;
    clearRoutineLocals();
    return saved;
}

// Duplicates are dropped, and the first-met order is kept.
void OraToPGWalkState::addIntoLocal(const QString& entry) {
    if (!m_routine.m_intoLocals.contains(entry))
        m_routine.m_intoLocals.append(entry);
}

void OraToPGWalkState::addLoopRecord(const QString& record) {
    if (!m_routine.m_loopRecords.contains(record))
        m_routine.m_loopRecords.append(record);
}

// Cursor names are only upper-cased here, not stripped of quotes. A cursor never set gives an
// empty list.
void OraToPGWalkState::setCursorDefaults(const QString& cursor, const QStringList& defaults) {
    m_routine.m_cursorDefaults.insert(UpperCase(cursor), defaults);
}

QStringList OraToPGWalkState::cursorDefaults(const QString& cursor) const {
    return m_routine.m_cursorDefaults.value(UpperCase(cursor));
}

namespace {

// A name as the maps of the walk keep it: upper case, without quotes and blanks around it.
QString key(const QString& name) {
    // Quotes are removed before trimming, so ` "e_x" ` gives "E_X".
    return UpperCase(QString(name).remove(QLatin1Char('"')).trimmed());
}

} // namespace

void OraToPGWalkState::declareType(const QString& name, const TDeclaredType& type) {
    if (m_scopes.isEmpty())
        m_packageTypes[key(m_packageName)].insert(key(name), type);
    else
        m_scopes.last().Types.insert(key(name), type);
}

std::optional<OraToPGWalkState::TDeclaredType>
OraToPGWalkState::declaredType(const QString& name) const {
    const QString wanted = key(name);
    for (auto scope = m_scopes.crbegin(); scope != m_scopes.crend(); ++scope)
        if (const auto found = scope->Types.constFind(wanted); found != scope->Types.cend())
            return found.value();
    // "PKG.T" names the package; "T" alone is the package being converted's.
    const qsizetype dot = wanted.lastIndexOf(QLatin1Char('.'));
    // For "T", dot is -1, so the package is the current one and mid(0) keeps the whole name. For
    // "PKG.T", the package is "PKG" and the type is "T".
    const QString package = dot < 0 ? key(m_packageName) : wanted.left(dot);
    const auto types = m_packageTypes.constFind(package);
    if (types == m_packageTypes.cend())
        return std::nullopt;
    const auto found = types->constFind(wanted.mid(dot + 1));
    if (found == types->cend())
        return std::nullopt;
    return found.value();
}

void OraToPGWalkState::addCollectionVariable(const QString& name) {
    // Ignored between routines.
    if (!m_scopes.isEmpty())
        m_scopes.last().Collections.insert(key(name));
}

bool OraToPGWalkState::isCollectionVariable(const QString& name) const {
    // A variable of an inner routine hides one of the same name outside it.
    const QString wanted = key(name);
    // Within one scope the collection set is checked first. A plain variable of an inner scope
    // ends the search with false.
    for (auto scope = m_scopes.crbegin(); scope != m_scopes.crend(); ++scope) {
        if (scope->Collections.contains(wanted))
            return true;
        if (scope->Variables.contains(wanted))
            return false;
    }
    return false;
}

void OraToPGWalkState::enterScope(const QString& pgName, const QSet<QString>& variables) {
    m_scopes.append({pgName, variables, {}, {}, {}, {}});
}

QString OraToPGWalkState::innermostFunction() const {
    return m_scopes.isEmpty() ? QString() : m_scopes.last().PGName;
}

QSet<QString> OraToPGWalkState::scopeVariables() const {
    QSet<QString> variables;
    for (const TScope& scope : m_scopes)
        variables.unite(scope.Variables);
    return variables;
}

// Needs at least one entered scope, as last() reads the innermost one.
void OraToPGWalkState::registerLocalRoutine(const QString& name, const TCatalogueMatch& routine) {
    m_scopes.last().LocalRoutines.insert(UpperCase(name), routine);
}

std::optional<TCatalogueMatch> OraToPGWalkState::localRoutine(const QString& name) const {
    // A local routine hides a package routine of the same name, as in PL/SQL.
    const QString key = UpperCase(QString(name).trimmed().remove(QLatin1Char('"')));
    for (auto scope = m_scopes.crbegin(); scope != m_scopes.crend(); ++scope)
        if (const auto found = scope->LocalRoutines.constFind(key);
            found != scope->LocalRoutines.cend())
            return found.value();
    return std::nullopt;
}

void OraToPGWalkState::declareVariableType(const QString& name, const QString& oracleType) {
    if (!m_scopes.isEmpty())
        m_scopes.last().VariableTypes.insert(key(name), oracleType);
}

std::optional<QString> OraToPGWalkState::variableType(const QString& name) const {
    const QString wanted = key(name);
    // A name declared in a scope without a recorded type ends the search: it hides any outer
    // variable of that name, and nullopt comes back.
    for (auto scope = m_scopes.crbegin(); scope != m_scopes.crend(); ++scope) {
        if (const auto found = scope->VariableTypes.constFind(wanted);
            found != scope->VariableTypes.cend())
            return found.value();
        if (scope->Variables.contains(wanted))
            return std::nullopt;
    }
    return std::nullopt;
}
