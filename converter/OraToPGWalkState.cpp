#include "OraToPGWalkState.h"

#include <utility>

void OraToPGWalkState::beginRoutine(const QString& name) {
    m_routine.m_lastAlias = 0;
    m_routine.m_name = name;
}

void OraToPGWalkState::clearRoutineLocals() {
    m_routine.m_loopRecords.clear();
    m_routine.m_intoLocals.clear();
    m_routine.m_cursorDefaults.clear();
}

void OraToPGWalkState::abandonWalk() {
    m_routine = TRoutine();
    m_hoisted.clear();
    m_queryStores.clear();
}

OraToPGWalkState::TRoutine OraToPGWalkState::setAsideRoutine() {
    TRoutine saved = m_routine;
    clearRoutineLocals();
    return saved;
}

void OraToPGWalkState::addIntoLocal(const QString& entry) {
    if (!m_routine.m_intoLocals.contains(entry))
        m_routine.m_intoLocals.append(entry);
}

void OraToPGWalkState::addLoopRecord(const QString& record) {
    if (!m_routine.m_loopRecords.contains(record))
        m_routine.m_loopRecords.append(record);
}

void OraToPGWalkState::setCursorDefaults(const QString& cursor, const QStringList& defaults) {
    m_routine.m_cursorDefaults.insert(cursor.toUpper(), defaults);
}

QStringList OraToPGWalkState::cursorDefaults(const QString& cursor) const {
    return m_routine.m_cursorDefaults.value(cursor.toUpper());
}

void OraToPGWalkState::enterScope(const QString& pgName, const QSet<QString>& variables) {
    m_scopes.append({pgName, variables, {}});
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

void OraToPGWalkState::registerLocalRoutine(const QString& name, const TCatalogueMatch& routine) {
    m_scopes.last().LocalRoutines.insert(name.toUpper(), routine);
}

std::optional<TCatalogueMatch> OraToPGWalkState::localRoutine(const QString& name) const {
    // A local routine hides a package routine of the same name, as in PL/SQL.
    const QString key = QString(name).trimmed().remove(QLatin1Char('"')).toUpper();
    for (auto scope = m_scopes.crbegin(); scope != m_scopes.crend(); ++scope)
        if (const auto found = scope->LocalRoutines.constFind(key);
            found != scope->LocalRoutines.cend())
            return found.value();
    return std::nullopt;
}
