#pragma once

#include "OraToPGCatalogue.h"

#include <QHash>
#include <QList>
#include <QScopedValueRollback>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// Where a walk over parse trees stands, shared by the translators of one converter: the package
// being converted and the pass over it, the routine being walked with what its translation
// records for the closing of its function, the routines enclosing it, and the query being
// translated. The switches a translation turns on for a part of the walk are set through scoped
// guards, which put the previous value back however the part ends.
class OraToPGWalkState {
public:
    // How LEVEL and PRIOR are written in the part of a hierarchical query being translated (see
    // OraToPGHierarchy). Level is empty outside a hierarchical query with a recursive rendering;
    // PriorOperands is set only while its CONNECT BY is translated, and collects the PostgreSQL
    // texts of the PRIOR operands (each PRIOR becomes a column of the recursive query).
    struct THierarchyContext {
        QString Level;
        bool LevelUsed = false;
        QStringList* PriorOperands = nullptr;
    };

    // A type declared in PL/SQL (TYPE x IS TABLE OF, VARRAY, RECORD, SUBTYPE x IS): the
    // PostgreSQL type its variables and parameters take, whether that is an array, and the value
    // a variable of it starts with in PostgreSQL when its declaration gives none (empty for
    // NULL). A collection also tells whether it is an associative array (TABLE OF ... INDEX BY),
    // a varray's size limit and the Oracle type of its elements; a subtype of a built-in type
    // the Oracle type it stands for (empty for the others).
    struct TDeclaredType {
        QString PGType;
        bool IsCollection = false;
        QString Initial;
        bool IsAssociative = false;
        QString SizeLimit;
        QString ElementType;
        QString OraType;
    };

    // What the walk records for the routine being walked; set aside while a routine declared
    // inside it is converted (setAsideRoutine).
    class TRoutine {
        friend class OraToPGWalkState;
        QString m_name;
        int m_lastAlias = 0;
        QStringList m_intoLocals;
        QStringList m_loopRecords;
        QHash<QString, QStringList> m_cursorDefaults;
        QStringList m_typeDefinitions;
        int m_bodyLine = -1;
        int m_declareLine = -1;
    };

    // The package being converted; empty for stand-alone routines.
    const QString& packageName() const { return m_packageName; }
    void setPackageName(const QString& name) { m_packageName = name; }

    // Whether the routines met are recorded in the function catalogue (while the catalogue is
    // built from an Oracle schema, or recorded before a conversion).
    bool recordsRoutines() const { return m_recordsRoutines; }
    void setRecordsRoutines(bool records) { m_recordsRoutines = records; }
    // Whether routines are walked without their bodies (a walk that only records them).
    bool skipsRoutineBodies() const { return m_skipsRoutineBodies; }
    void setSkipsRoutineBodies(bool skips) { m_skipsRoutineBodies = skips; }

    // The first pass over a package: package-level declarations are recorded as package
    // variables, and package variables are not rewritten into reads.
    bool inFirstPass() const { return m_firstPass; }
    [[nodiscard]] QScopedValueRollback<bool> firstPass(bool on) {
        return QScopedValueRollback<bool>(m_firstPass, on);
    }

    // The left side of an assignment (or the left operand of "=" when it is a plain name): a
    // package variable there stays a name, which the assignment writes.
    bool inLeftOperand() const { return m_leftOperand; }
    [[nodiscard]] QScopedValueRollback<bool> leftOperand(bool on) {
        return QScopedValueRollback<bool>(m_leftOperand, on);
    }

    // The statements of an exception handler, where SQLCODE and SQLERRM read the error being
    // handled.
    bool inExceptionHandler() const { return m_exceptionHandler; }
    [[nodiscard]] QScopedValueRollback<bool> exceptionHandler(bool on) {
        return QScopedValueRollback<bool>(m_exceptionHandler, on);
    }

    // The initial value of a package-level declaration in the first pass: an earlier variable of
    // the package stands for its own initial value.
    bool inPackageInitialValue() const { return m_packageInitialValue; }
    [[nodiscard]] QScopedValueRollback<bool> packageInitialValue(bool on) {
        return QScopedValueRollback<bool>(m_packageInitialValue, on);
    }

    // The routine being walked: its name is empty outside routines, and is cleared once its body
    // has been walked.
    const QString& routineName() const { return m_routine.m_name; }
    bool inRoutine() const { return !m_routine.m_name.isEmpty(); }
    // Starts the routine `name`: its generated sub-query aliases start again at A_PG.
    void beginRoutine(const QString& name);
    void endRoutineBody() { m_routine.m_name.clear(); }
    // Forgets the locals and cursors recorded for the routine.
    void clearRoutineLocals();
    // The routine's state set aside, its locals and cursors emptied, for a routine declared inside
    // it; restoreRoutine puts it back.
    TRoutine setAsideRoutine();
    void restoreRoutine(TRoutine routine) { m_routine = std::move(routine); }

    // Forgets the routine a walk that failed part-way was in, with what it recorded for it and
    // for its query, so that the next walk starts between routines.
    void abandonWalk();

    // The number of the next generated sub-query alias (0 for A_PG), counted per routine and per
    // view; resetAliases starts again at 0.
    int takeAliasNumber() { return m_routine.m_lastAlias++; }
    void resetAliases() { m_routine.m_lastAlias = 0; }

    // The "glb_" locals the routine's SELECT ... INTO and FETCH ... INTO write package variables
    // through, each "glb_<name>|<Oracle type>", in the order first met.
    void addIntoLocal(const QString& entry);
    const QStringList& intoLocals() const { return m_routine.m_intoLocals; }
    // The records of the routine's cursor FOR loops and MERGE sources, upper case, declared as
    // RECORD.
    void addLoopRecord(const QString& record);
    const QStringList& loopRecords() const { return m_routine.m_loopRecords; }
    // The defaults (PostgreSQL text, empty for a parameter without one) of the parameters of the
    // cursor `cursor` declared in the routine: PostgreSQL's bound cursors take no defaults, so the
    // calls pass them.
    void setCursorDefaults(const QString& cursor, const QStringList& defaults);
    QStringList cursorDefaults(const QString& cursor) const;
    // The statements creating the composite types of the record types the routine declares,
    // written before its function.
    void addTypeDefinition(const QString& statement) { m_routine.m_typeDefinitions << statement; }
    QStringList takeTypeDefinitions() { return std::exchange(m_routine.m_typeDefinitions, {}); }
    // The indexes in the PostgreSQL output of the routine's "$BODY$" and "DECLARE" lines; -1
    // while there is none.
    int bodyLine() const { return m_routine.m_bodyLine; }
    void setBodyLine(int line) { m_routine.m_bodyLine = line; }
    int declareLine() const { return m_routine.m_declareLine; }
    void setDeclareLine(int line) { m_routine.m_declareLine = line; }

    // The routines being walked, outermost first: each with its PostgreSQL function, the
    // upper-case names of its parameters and locals, and the routines declared inside it.
    void enterScope(const QString& pgName, const QSet<QString>& variables);
    void leaveScope() { m_scopes.removeLast(); }
    int scopeDepth() const { return int(m_scopes.size()); }
    // The PostgreSQL function of the innermost routine being walked; empty between routines.
    QString innermostFunction() const;
    // The names of the parameters and locals of every routine being walked.
    QSet<QString> scopeVariables() const;
    // Records `routine` as declared inside the innermost routine being walked under `name`.
    void registerLocalRoutine(const QString& name, const TCatalogueMatch& routine);
    // The routine declared as `name` in one of the routines being walked, innermost first.
    std::optional<TCatalogueMatch> localRoutine(const QString& name) const;
    // Records the type `name` declared in the innermost routine being walked, or between routines
    // as a type of the package being converted.
    void declareType(const QString& name, const TDeclaredType& type);
    // The type declared as `name` ("T" or "PKG.T"): in the routines being walked, innermost
    // first, then in the package being converted (or the package named).
    std::optional<TDeclaredType> declaredType(const QString& name) const;
    // Records `name` as a variable or parameter holding a collection, in the innermost routine
    // being walked.
    void addCollectionVariable(const QString& name);
    // Whether `name` is a variable or parameter holding a collection in one of the routines
    // being walked.
    bool isCollectionVariable(const QString& name) const;
    // Records the Oracle type `oracleType` (as written) of the variable or parameter `name`
    // declared in the innermost routine being walked; nothing between routines.
    void declareVariableType(const QString& name, const QString& oracleType);
    // The Oracle type of the variable or parameter `name` of one of the routines being walked,
    // innermost first: a name declared without a recorded type (a cursor, a loop's record) hides
    // an outer one and has none.
    std::optional<QString> variableType(const QString& name) const;
    // The functions of the local routines met in the outermost routine being walked, written
    // after it.
    void hoist(const QStringList& lines) { m_hoisted << lines; }
    QStringList takeHoisted() { return std::exchange(m_hoisted, {}); }

    // The lines storing the package variables selected INTO by the SELECT being translated,
    // written right after it.
    QStringList& queryStores() { return m_queryStores; }
    // The hierarchical query being translated.
    THierarchyContext& hierarchy() { return m_hierarchy; }

private:
    struct TScope {
        QString PGName;
        QSet<QString> Variables;
        QHash<QString, TCatalogueMatch> LocalRoutines;
        QHash<QString, TDeclaredType> Types;
        QSet<QString> Collections;
        QHash<QString, QString> VariableTypes;
    };

    QString m_packageName;
    bool m_recordsRoutines = false;
    bool m_skipsRoutineBodies = false;
    bool m_firstPass = false;
    bool m_leftOperand = false;
    bool m_exceptionHandler = false;
    bool m_packageInitialValue = false;
    TRoutine m_routine;
    QList<TScope> m_scopes;
    // The types declared between routines, by package (upper case), kept for the whole life of
    // the walk: a package's header is walked in its first pass only.
    QHash<QString, QHash<QString, TDeclaredType>> m_packageTypes;
    QStringList m_hoisted;
    QStringList m_queryStores;
    THierarchyContext m_hierarchy;
};
