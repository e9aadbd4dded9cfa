/*
 * Rewrites reads of cursor attributes into PostgreSQL locals and emits the assignments that keep
 * those locals current. translate rewrites one attribute read and declares the locals it needs
 * through the walk state. The after* methods are called at OPEN, FETCH, BULK COLLECT, CLOSE and
 * data-changing statements and return statements only when the routine holding them reads that
 * cursor's attributes. scan decides this by finding that routine, walking all its elements once
 * and caching the result in m_routine, m_cursors and m_sql until a statement of another routine
 * comes.
 */
#include "OraToPGCursorAttributes.h"

#include "OraToPGHelpers.h"
#include "OraToPGWalkState.h"

#include <QRegularExpression>
#include <string_view>

namespace {

// "c%ATTR" split: the cursor and the attribute, upper-case; nothing for any other name.
std::optional<std::pair<QString, QString>> splitAttribute(const QString& name) {
    // Spaces are allowed around "%", the name may be dotted and case is ignored: " c1 % notfound "
    // gives ("C1", "NOTFOUND"), while "c1%TYPE" gives nothing.
    static const QRegularExpression kAttribute(
        QStringLiteral("^\\s*([A-Za-z_][\\w$#.]*)\\s*%\\s*(FOUND|NOTFOUND|ROWCOUNT|ISOPEN)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kAttribute.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair{match.captured(1).toUpper(), match.captured(2).toUpper()};
}

// The stem of a cursor's locals: "kep_" + its name with every character that is no letter,
// digit or "_" replaced.
QString localStem(const QString& cursor) {
    // Lower-cased first: "pkg.Cur1" becomes "kep_pkg_cur1".
    QString stem = cursor.toLower();
    for (QChar& c : stem)
        if (!c.isLetterOrNumber() && c != u'_')
            c = u'_';
    return QStringLiteral("kep_") + stem;
}

// One count serves SQL%ROWCOUNT, %FOUND and %NOTFOUND alike.
const QString kSqlRowCount = QStringLiteral("kep_sql_rowcount");

// All three locals are declared whichever attribute is read, because the after* statements assign
// all three.
void declareCursorLocals(OraToPGWalkState& state, const QString& cursor) {
    const QString stem = localStem(cursor);
    state.addIntoLocal(stem + "_found|BOOLEAN");
    state.addIntoLocal(stem + "_rowcount|INTEGER");
    state.addIntoLocal(stem + "_isopen|BOOLEAN");
}

} // namespace

// Climbs three levels from full_name to the expression that must be the first operand of an "="
// comparison whose second operand is the literal 0. "SQL%ROWCOUNT = 0" matches; "0 = SQL%ROWCOUNT"
// and "SQL%ROWCOUNT = 00" do not.
bool OraToPGCursorAttributes::isRowCountZeroTest(const pugi::xml_node& name) {
    const pugi::xml_node expression = name.parent().parent().parent();
    const pugi::xml_node comparison = expression.parent();
    if (comparison.name() != std::string_view("comparison_expr") ||
        expression.name() != std::string_view("first_expr") || GetAttr(comparison, "type") != u"=")
        return false;
    return NodeText(comparison.child("second_expr")
                        .child("constant_expr")
                        .child("literal")
                        .child("value"))
               .trimmed() == u"0";
}

namespace {

// The element of the routine, trigger or top-level statement holding `node`.
pugi::xml_node routineOf(const pugi::xml_node& node) {
    // Stops at a function, procedure or trigger element. Outside any of them it returns the child
    // of the root element on the path, so each top-level statement is its own scope.
    pugi::xml_node owner = node;
    for (pugi::xml_node up = node.parent(); up; up = up.parent()) {
        const std::string_view name = up.name();
        if (name == "function_specification_statement" ||
            name == "procedure_specification_statement" || name == "create_trigger_statement")
            return up;
        if (up.parent() && up.parent().type() == pugi::node_document)
            return owner;
        owner = up;
    }
    return owner;
}

// Pre-order, depth first, over element nodes only; text nodes are skipped but not descended.
void visitElements(const pugi::xml_node& node, const auto& visit) {
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        visit(child);
        visitElements(child, visit);
    }
}

} // namespace

OraToPGCursorAttributes::OraToPGCursorAttributes(OraToPGWalkState& state)
    : m_state(state) {}

std::optional<QString> OraToPGCursorAttributes::translate(const QString& name,
                                                          OraToPGWalkState& state) {
    const auto attribute = splitAttribute(name);
    if (!attribute)
        return std::nullopt;
    const auto& [cursor, what] = *attribute;
    if (cursor == u"SQL") {
        // Declared even for SQL%ISOPEN, which never reads it.
        state.addIntoLocal(kSqlRowCount + "|INTEGER");
        if (what == u"ROWCOUNT")
            return kSqlRowCount;
        if (what == u"FOUND")
            return QStringLiteral("(") + kSqlRowCount + " > 0)";
        if (what == u"NOTFOUND")
            return QStringLiteral("(") + kSqlRowCount + " = 0)";
        // The implicit cursor is closed once its statement ends.
        return QStringLiteral("false");
    }
    declareCursorLocals(state, cursor);
    const QString stem = localStem(cursor);
    if (what == u"FOUND")
        return stem + "_found";
    if (what == u"NOTFOUND")
        return QStringLiteral("(NOT ") + stem + "_found)";
    if (what == u"ROWCOUNT")
        return stem + "_rowcount";
    // coalesce makes %ISOPEN false rather than NULL before the first OPEN sets it.
    return QStringLiteral("coalesce(") + stem + "_isopen, false)";
}

void OraToPGCursorAttributes::scan(const pugi::xml_node& statement) {
    const pugi::xml_node routine = routineOf(statement);
    // Consecutive statements of one routine scan it once; returning to a routine scanned earlier
    // scans it again.
    if (routine == m_routine)
        return;
    m_routine = routine;
    m_cursors.clear();
    m_sql = false;
    visitElements(routine, [this](const pugi::xml_node& node) {
        if (node.name() != std::string_view("full_name"))
            return;
        const auto attribute = splitAttribute(NodeText(node));
        if (!attribute)
            return;
        if (attribute->first != u"SQL")
            m_cursors.insert(attribute->first);
        else if (attribute->second != u"ROWCOUNT" || !isRowCountZeroTest(node))
            m_sql = true;
    });
}

bool OraToPGCursorAttributes::tracks(const pugi::xml_node& statement, const QString& cursor) {
    scan(statement);
    // Names are compared trimmed and upper-cased, the form scan stored them in.
    if (!m_cursors.contains(cursor.trimmed().toUpper()))
        return false;
    // Declares the locals here too, since a routine may read one attribute but gets all three
    // assigned.
    declareCursorLocals(m_state, cursor.trimmed().toUpper());
    return true;
}

QStringList OraToPGCursorAttributes::afterOpen(const pugi::xml_node& statement,
                                               const QString& cursor) {
    if (!tracks(statement, cursor))
        return {};
    const QString stem = localStem(cursor.trimmed());
    // OPEN, also a reopen, restarts the count at 0 and leaves %FOUND NULL until the first FETCH.
    return {stem + "_isopen := true; " + stem + "_found := NULL; " + stem + "_rowcount := 0;"};
}

QStringList OraToPGCursorAttributes::afterFetch(const pugi::xml_node& statement,
                                                const QString& cursor) {
    if (!tracks(statement, cursor))
        return {};
    const QString stem = localStem(cursor.trimmed());
    // FOUND is copied at once, before another statement changes it; the count grows only on a
    // fetched row, and coalesce covers a count never set by an OPEN.
    return {stem + "_found := FOUND;", QStringLiteral("IF FOUND THEN ") + stem +
                                           "_rowcount := coalesce(" + stem +
                                           "_rowcount, 0) + 1; END IF;"};
}

QStringList OraToPGCursorAttributes::afterBulkFetch(const pugi::xml_node& statement,
                                                    const QString& cursor, const QString& count,
                                                    const QString& found) {
    if (!tracks(statement, cursor))
        return {};
    const QString stem = localStem(cursor.trimmed());
    // `found` and `count` are pasted as given, so a fetch of 5 rows adds 5.
    return {stem + "_found := " + found + "; " + stem + "_rowcount := coalesce(" + stem +
            "_rowcount, 0) + " + count + ";"};
}

QStringList OraToPGCursorAttributes::afterClose(const pugi::xml_node& statement,
                                                const QString& cursor) {
    if (!tracks(statement, cursor))
        return {};
    // CLOSE clears only %ISOPEN; %FOUND and %ROWCOUNT keep their last values.
    return {localStem(cursor.trimmed()) + "_isopen := false;"};
}

QStringList OraToPGCursorAttributes::afterStatement(const pugi::xml_node& statement,
                                                    const QString& kind) {
    static const QSet<QString> kChanges = {QStringLiteral("sstinsert"), QStringLiteral("sstupdate"),
                                           QStringLiteral("sstdelete"), QStringLiteral("sstselect"),
                                           QStringLiteral("sstplsql_execimmestmt")};
    // The kind and routine checks come before scan, so other statements cost no scan.
    if (!kChanges.contains(kind) || !m_state.inRoutine())
        return {};
    scan(statement);
    if (!m_sql)
        return {};
    m_state.addIntoLocal(kSqlRowCount + "|INTEGER");
    // Taken straight after the statement, before anything else can change ROW_COUNT.
    return {QStringLiteral("GET DIAGNOSTICS ") + kSqlRowCount + " = ROW_COUNT;"};
}
