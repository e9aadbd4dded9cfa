/*
 * Plans how Oracle (+) markers become joins. plan() checks the WHERE for marked names and lists
 * the FROM entries with the names each is read by. It then gives each top-level conjunct to
 * TPlanner::place, which attaches the conjunct to the one entry it marks and records the other
 * entries it reads. order() puts the unmarked entries first and adds each outer-joined entry once
 * the entries it reads are placed. After any failure only Failure and Written are left filled.
 * withoutMarkers strips the markers from translated text outside quoted strings.
 */
#include "OraToPGOuterJoins.h"

#include "OraToPGHelpers.h"
#include "OraToPGQueryTools.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>

using namespace OraToPGQuery;

namespace {

// A name written with the marker: "b.id(+)", "b.id (+)".
bool isMarked(const QString& name) {
    // Spaces are dropped first, so "b.id (+)" and "b.id( + )" count as marked too.
    QString compact = name;
    compact.remove(QLatin1Char(' '));
    return compact.endsWith(u"(+)");
}

// The table part of a column name ("b" of "b.id(+)", "s.t" of "s.t.id"), without quotes and in
// upper case; empty for a bare column.
QString qualifierOf(QString name) {
    // Example: "s.t.id (+)" becomes "s.t.id", which gives "S.T"; "\"b\".id(+)" gives "B".
    name.remove(QLatin1Char(' '));
    if (name.endsWith(u"(+)"))
        name.chop(3);
    name.remove(QLatin1Char('"'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.left(dot).toUpper();
}

// Calls `visit` for every element of `node` (itself included), leaving out the queries nested in
// it, which mark their own joins.
void forEachElement(const pugi::xml_node& node,
                    const std::function<void(const pugi::xml_node&)>& visit) {
    // The node itself is always visited, even when it is a query_specification; only nested ones
    // below it are skipped.
    visit(node);
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && !isNamed(child, "query_specification"))
            forEachElement(child, visit);
}

// The parts of a condition joined by AND, through parentheses too.
void collectParts(const pugi::xml_node& condition, QList<pugi::xml_node>& parts) {
    // Example: "a = b AND (c = d AND e = f)" yields three parts. An AND without both operands, or
    // a parenthesis without its first_expr, is kept whole as one part.
    const QString kind = GetAttr(condition, "expr_type");
    if (kind == u"parenthesis_t") {
        if (const pugi::xml_node inner = condition.child("parenthesis_expr").child("first_expr")) {
            collectParts(inner, parts);
            return;
        }
    }
    if (kind == u"logical_and_t") {
        const pugi::xml_node binary = condition.child("binary_expr");
        const pugi::xml_node first = binary.child("first_expr");
        const pugi::xml_node second = binary.child("second_expr");
        if (first && second) {
            collectParts(first, parts);
            collectParts(second, parts);
            return;
        }
    }
    parts.append(condition);
}

// The column names written in `node`, outside nested queries.
QStringList namesIn(const pugi::xml_node& node) {
    QStringList names;
    forEachElement(node, [&names](const pugi::xml_node& element) {
        const QString name = nameOf(element);
        if (!name.isEmpty())
            names << name;
    });
    return names;
}

// Whether an OR or NOT appears anywhere in `node` outside nested queries. The flag accumulates
// because the visitor cannot stop the walk early.
bool holdsOrOrNot(const pugi::xml_node& node) {
    bool found = false;
    forEachElement(node, [&found](const pugi::xml_node& element) {
        const QString kind = GetAttr(element, "expr_type");
        found = found || kind == u"logical_or_t" || kind == u"logical_not_t";
    });
    return found;
}

// The names a FROM entry is read by, upper case without quotes: its alias, or its table's name
// with and without its schema.
QStringList namesOfEntry(const pugi::xml_node& reference) {
    QString name = OraToPGOuterJoins::exposedName(reference).toUpper();
    name.remove(QLatin1Char('"'));
    if (name.isEmpty())
        return {};
    QStringList names{name};
    // With no alias, a schema-qualified table "S.T" is also read as "T"; an alias is the only name
    // it is read by.
    if (!reference.child("named_table_reference").child("alias_clause") && name.contains(u'.'))
        names << name.section(QLatin1Char('.'), -1);
    return names;
}

// Working state of plan(). Every list is indexed by FROM position, in step with References, and
// Plan is the result being filled.
struct TPlanner {
    TOuterJoinPlan& Plan;
    QList<pugi::xml_node> References;
    QList<QStringList> Names;
    // Per entry: its ON conditions and the entries they read.
    QList<QList<pugi::xml_node>> On;
    QList<QSet<int>> Reads;
    QList<bool> Outer;

    // The first entry whose names hold `qualifier`. A bare column gives -1, so an unqualified
    // marked column fails in place().
    int entryOf(const QString& qualifier) const {
        if (qualifier.isEmpty())
            return -1;
        for (qsizetype i = 0; i < Names.size(); ++i)
            if (Names[i].contains(qualifier))
                return int(i);
        return -1;
    }

    // Records the reason and returns false, so callers can write "return fail(...)".
    bool fail(const QString& reason) {
        Plan.Failure = reason;
        return false;
    }

    // The top-level condition `conjunct`: moved to the ON of the entry it marks, if it marks one.
    bool place(const pugi::xml_node& conjunct) {
        QList<pugi::xml_node> parts;
        collectParts(conjunct, parts);
        int marked = -1;
        QSet<int> reads;
        bool plain = false;
        for (const pugi::xml_node& part : parts) {
            const QStringList names = namesIn(part);
            bool partMarked = false;
            for (const QString& name : names) {
                if (!isMarked(name))
                    continue;
                partMarked = true;
                const int entry = entryOf(qualifierOf(name));
                if (entry < 0)
                    return fail(QStringLiteral("(+) on a column of no table of the FROM"));
                if (marked >= 0 && marked != entry)
                    return fail(QStringLiteral("(+) on two tables in one condition"));
                marked = entry;
            }
            // A part without any marked name makes the whole conjunct mixed if another part is
            // marked. This is checked after the loop, since the marked part may come later.
            if (!partMarked) {
                plain = true;
                continue;
            }
            if (holdsOrOrNot(part))
                return fail(QStringLiteral("(+) under OR"));
            // Example: "b.id(+) = a.id" marks b and reads a, while "b.x(+) = 5" marks b and reads
            // nothing.
            for (const QString& name : names)
                if (const int entry = entryOf(qualifierOf(name)); entry >= 0 && !isMarked(name))
                    reads.insert(entry);
        }
        // A conjunct without any marker stays in the WHERE.
        if (marked < 0)
            return true;
        if (plain)
            return fail(QStringLiteral("(+) beside an unmarked condition"));
        // Unmarked names of the marked entry itself are not reads, otherwise the entry would wait
        // on itself in order().
        reads.remove(marked);
        Outer[marked] = true;
        On[marked].append(conjunct);
        Reads[marked] += reads;
        Plan.Moved.append(conjunct);
        return true;
    }

    // The entries in join order: those not outer-joined as written, then each outer-joined one
    // once the entries it reads are placed.
    bool order() {
        // Example: FROM c, b, a with c reading b and b reading a starts with placed [a]. Then b is
        // added, the scan restarts, and c is added, giving a, b, c, which reorders the FROM.
        QList<int> placed;
        for (qsizetype i = 0; i < References.size(); ++i)
            if (!Outer[i])
                placed << int(i);
        const bool anyPlain = !placed.isEmpty();
        while (placed.size() < References.size()) {
            bool progress = false;
            for (qsizetype i = 0; i < References.size(); ++i) {
                if (placed.contains(int(i)))
                    continue;
                bool ready = true;
                for (const int read : std::as_const(Reads[i]))
                    ready = ready && placed.contains(read);
                if (ready) {
                    placed << int(i);
                    progress = true;
                    // The break restarts the scan at the first entry, so among ready entries the
                    // earliest written goes first.
                    break;
                }
            }
            // No remaining entry is ready, so their reads wait on each other, for example a.x(+) =
            // b.y together with b.z(+) = a.w.
            if (!progress)
                return fail(QStringLiteral("(+) joining two tables to each other"));
        }
        if (!anyPlain)
            return fail(QStringLiteral("(+) on every table"));
        for (const int i : std::as_const(placed))
            Plan.Entries.append({References[i], On[i], Outer[i]});
        return true;
    }
};

} // namespace

// Compares position by position; Written.value(i) gives a null node when i is past its end.
bool TOuterJoinPlan::reordered() const {
    for (qsizetype i = 0; i < Entries.size(); ++i)
        if (Entries[i].Reference != Written.value(i))
            return true;
    return false;
}

namespace OraToPGOuterJoins {

TOuterJoinPlan plan(const pugi::xml_node& query) {
    TOuterJoinPlan result;
    const pugi::xml_node where = query.child("where_clause").child("condition");
    if (!where)
        return result;
    const QStringList names = namesIn(where);
    result.Marked = std::any_of(names.begin(), names.end(), isMarked);
    if (!result.Marked)
        return result;
    // Written is filled before the checks, so a failed plan still lists the FROM.
    result.Written = tableReferences(query);
    TPlanner planner{result, result.Written, {}, {}, {}, {}};
    for (const pugi::xml_node& reference : std::as_const(planner.References)) {
        if (GetAttr(reference, "type") == u"join") {
            result.Failure = QStringLiteral("(+) beside an ANSI join");
            return result;
        }
        planner.Names << namesOfEntry(reference);
        planner.On << QList<pugi::xml_node>();
        planner.Reads << QSet<int>();
        planner.Outer << false;
    }
    // Checked after the entry lists are built, but it returns before any conjunct is placed.
    if (query.child("hierarchial_clause")) {
        result.Failure = QStringLiteral("(+) in a hierarchical query");
        return result;
    }
    QList<pugi::xml_node> conjuncts;
    collectConjuncts(where, conjuncts);
    // Placing stops at the first failure, and order() runs only when none occurred.
    for (const pugi::xml_node& conjunct : std::as_const(conjuncts))
        if (!planner.place(conjunct))
            break;
    if (result.Failure.isEmpty())
        planner.order();
    if (!result.Failure.isEmpty()) {
        result.Entries.clear();
        result.Moved.clear();
    }
    return result;
}

QString withoutMarkers(const QString& text) {
    static const QRegularExpression kMarker(QStringLiteral("\\s*\\(\\s*\\+\\s*\\)"));
    QString result;
    qsizetype start = 0;
    bool quoted = false;
    // Every single quote ends a piece, so pieces alternate outside and inside quotes, starting
    // outside. i == size flushes the last piece. Example: "x.id (+) = 'a(+)'" becomes "x.id =
    // 'a(+)'". A doubled quote toggles twice around an empty piece, so the state stays right.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QLatin1Char('\''))
            continue;
        QString piece = text.mid(start, i - start + (i < text.size() ? 1 : 0));
        if (!quoted)
            piece.remove(kMarker);
        result += piece;
        quoted = !quoted;
        start = i + 1;
    }
    return result;
}

QString failureMarker(const QString& reason) {
    return MarkerLine(QStringLiteral("OUTER JOIN ") + reason);
}

QString exposedName(const pugi::xml_node& reference) {
    const pugi::xml_node named = reference.child("named_table_reference");
    // An entry without named_table_reference has its alias directly under it. When there is no
    // alias, the table name is used, which is empty for such an entry.
    const pugi::xml_node alias =
        named ? named.child("alias_clause") : reference.child("alias_clause");
    if (const QString text = FullNameText(alias.child("object_name")).trimmed(); !text.isEmpty())
        return text;
    return FullNameText(named.child("table_name")).trimmed();
}

} // namespace OraToPGOuterJoins
