/*
 * Translates Oracle INSERT, UPDATE, DELETE and MERGE into pairs of texts, the Oracle text and the
 * PostgreSQL one. The Perform* entry points find the statement element under the given node;
 * INSERT, UPDATE and DELETE go through writeDataChange to a Get*Expression builder that assembles
 * lines with TQueryLines. Table names, aliases and queries come from the query translator,
 * expressions from the expression translator and WHERE conditions from the row-limit translator.
 * MERGE is written as is for Oracle and, for PostgreSQL, as a FOR loop over the source rows that
 * updates and inserts one row at a time.
 */
#include "OraToPGDataChangeTranslator.h"

#include "OraToPGExpressionTranslator.h"
#include "OraToPGOutput.h"
#include "OraToPGQueryTools.h"
#include "OraToPGQueryTranslator.h"
#include "OraToPGRowLimits.h"
#include "OraToPGWalkState.h"

using namespace OraToPGQuery;

OraToPGDataChangeTranslator::OraToPGDataChangeTranslator(OraToPGExpressionTranslator& expressions,
                                                         OraToPGQueryTranslator& queries,
                                                         OraToPGRowLimits& rowLimits,
                                                         OraToPGWalkState& state,
                                                         OraToPGOutput& output)
    : m_expressions(expressions)
    , m_queries(queries)
    , m_rowLimits(rowLimits)
    , m_state(state)
    , m_output(output) {}

// An alias following the value is appended to both texts, so "x AS y" keeps its name on each side.
TStringResult OraToPGDataChangeTranslator::translateRowValue(const pugi::xml_node& value) {
    TStringResult text = m_expressions.TranslateExpression(value, false);
    if (const pugi::xml_node aliasNode = value.child("alias_clause")) {
        const TStringResult aliasText = m_queries.TranslateAlias(aliasNode);
        text.Ora += aliasText.Ora;
        text.PG += aliasText.PG;
    }
    return text;
}

TStringResult OraToPGDataChangeTranslator::GetInsertExpression(const pugi::xml_node& node) {
    QString alias;
    TStringResult target = m_queries.TranslateTableName(
        node.child("target_table").child("named_table_reference"), alias);
    // When the alias read is FIELDS, the first FIELDS is removed from the PostgreSQL target only;
    // the Oracle text keeps it.
    if (alias.trimmed().toUpper() == u"FIELDS")
        target.PG = replaceFirst(target.PG, QStringLiteral("FIELDS"), QString());

    QStringList columns;
    // Walks the siblings of the first column, skipping text nodes.
    for (pugi::xml_node column = node.child("column_list").child("objectName"); column;
         column = column.next_sibling())
        if (column.type() == pugi::node_element)
            columns << FullNameText(column);

    TQueryLines lines;
    lines.each(QStringLiteral("INSERT INTO ") + target.Ora,
               QStringLiteral("INSERT INTO ") + target.PG);
    // The column list is written only when the statement names columns.
    if (!columns.isEmpty()) {
        lines.both(QStringLiteral("("));
        lines.both(columns.join(QStringLiteral(", ")));
        lines.both(QStringLiteral(")"));
    }
    // Values translating to no text are left out rather than written as empty slots. Without
    // VALUES or a query, only the INSERT INTO line is written.
    if (const pugi::xml_node values = node.child("insert_values")) {
        QStringList ora, pg;
        for (const pugi::xml_node value : values.child("row_values").children()) {
            if (value.type() != pugi::node_element)
                continue;
            const TStringResult text = translateRowValue(value);
            if (text.IsEmpty())
                continue;
            ora << text.Ora;
            pg << text.PG;
        }
        lines.both(QStringLiteral("VALUES"));
        lines.both(QStringLiteral("("));
        lines.each(ora.join(QStringLiteral(", ")), pg.join(QStringLiteral(", ")));
        lines.both(QStringLiteral(")"));
    } else if (const pugi::xml_node query = node.child("insert_query")) {
        const TStringResult text = m_queries.GetQueryExpression(query);
        lines.each(text.Ora, text.PG);
    }
    return lines.result();
}

TStringResult OraToPGDataChangeTranslator::GetUpdateExpression(const pugi::xml_node& node) {
    const pugi::xml_node targetNode = node.child("target_table");
    TStringResult target;
    const pugi::xml_node table = targetNode.child("named_table_reference");
    // The target may be a named table or a subquery; the choice is passed on to the WHERE
    // translation.
    if (table) {
        QString alias;
        target = m_queries.TranslateTableName(table, alias);
    } else {
        target = m_queries.AnalizaSelect(targetNode.child("query_table_reference"));
    }
    QStringList ora, pg;
    for (const pugi::xml_node assignment : node.children("set_clause")) {
        // Each SET assignment is a line of its own, joined by a comma and a line end.
        const TStringResult text =
            m_expressions.TranslateExpression(expressionOf(assignment), true);
        ora << text.Ora;
        pg << text.PG;
    }
    TQueryLines lines;
    lines.each(QStringLiteral("UPDATE ") + target.Ora, QStringLiteral("UPDATE ") + target.PG);
    lines.both(QStringLiteral("SET"));
    lines.each(ora.join(QStringLiteral(",") + kCrLf), pg.join(QStringLiteral(",") + kCrLf));
    if (const pugi::xml_node condition = node.child("where_clause").child("condition")) {
        // bool(table) tells the row-limit translator whether the target is a named table rather
        // than a subquery.
        const TStringResult text = m_rowLimits.dataChangeWhere(condition, target.PG, bool(table));
        lines.each(text.Ora, text.PG);
    }
    return lines.result();
}

TStringResult OraToPGDataChangeTranslator::GetDeleteExpression(const pugi::xml_node& node) {
    QString alias;
    const TStringResult target = m_queries.TranslateTableName(
        node.child("target_table").child("named_table_reference"), alias);
    TQueryLines lines;
    lines.each(QStringLiteral("DELETE FROM ") + target.Ora,
               QStringLiteral("DELETE FROM ") + target.PG);
    if (const pugi::xml_node condition = node.child("where_clause").child("condition")) {
        // DELETE always targets a named table here, so true is passed.
        const TStringResult text = m_rowLimits.dataChangeWhere(condition, target.PG, true);
        lines.each(text.Ora, text.PG);
    }
    return lines.result();
}

TStringResult OraToPGDataChangeTranslator::mergeInsertAction(const pugi::xml_node& insertAction,
                                                             const QString& targetAlias) {
    // Column names in a PostgreSQL INSERT list take no table qualifier: with alias t, "t.ID"
    // becomes "ID" on the PostgreSQL side only.
    const QString qualifier = targetAlias + ".";
    QStringList columnsOra, columnsPG, valuesOra, valuesPG;
    for (pugi::xml_node column = insertAction.child("column_list_reference").child("objectName");
         column; column = column.next_sibling()) {
        if (column.type() != pugi::node_element)
            continue;
        const QString name = FullNameText(column);
        columnsOra << name;
        columnsPG << (targetAlias.isEmpty() ? name : replaceFirst(name, qualifier, {}));
    }
    for (pugi::xml_node value = insertAction.child("row_values").child("expression"); value;
         value = value.next_sibling()) {
        if (value.type() != pugi::node_element)
            continue;
        const TStringResult text = translateRowValue(value);
        valuesOra << text.Ora;
        valuesPG << text.PG;
    }
    // The head is kept on both sides; AnalizaMerge strips it again from the PostgreSQL text.
    const QString head = QStringLiteral("WHEN NOT MATCHED THEN INSERT (");
    TStringResult insert;
    insert.Ora = head + columnsOra.join(QStringLiteral(", ")) + ") VALUES (" +
                 valuesOra.join(QStringLiteral(", ")) + ") ";
    insert.PG = head + columnsPG.join(QStringLiteral(", ")) + ") VALUES (" +
                valuesPG.join(QStringLiteral(", ")) + ") ";
    return insert;
}

TStringResult OraToPGDataChangeTranslator::mergeUpdateAction(const pugi::xml_node& updateAction,
                                                             const QString& targetAlias) {
    const QString qualifier = targetAlias + ".";
    QStringList ora, pg;
    for (const pugi::xml_node assignment : updateAction.children("assignment_set_clause")) {
        const TStringResult text =
            m_expressions.TranslateExpression(expressionOf(assignment), false);
        ora << text.Ora;
        // The PostgreSQL text is upper-cased as a whole, and the alias is taken off the left side
        // only when exactly one "=" splits it: "t.name = s.name" with alias T gives "NAME =
        // S.NAME".
        QString assignmentPG = text.PG.toUpper();
        QStringList sides = assignmentPG.split(QLatin1Char('='));
        if (sides.size() == 2 && !targetAlias.isEmpty()) {
            sides[0] = replaceFirst(sides[0], qualifier, {});
            assignmentPG = sides.join(QLatin1Char('='));
        }
        pg << assignmentPG;
    }
    const QString head = QStringLiteral("WHEN MATCHED THEN UPDATE SET ");
    TStringResult update;
    update.Ora = head + ora.join(QStringLiteral(", "));
    update.PG = head + pg.join(QStringLiteral(", "));
    return update;
}

void OraToPGDataChangeTranslator::AnalizaMerge(const pugi::xml_node& node) {
    const pugi::xml_node targetNode = node.child("target_table");
    const pugi::xml_node sourceNode = node.child("source_table");
    const pugi::xml_node conditionNode = node.child("search_condition");
    // Without a target, source or ON condition nothing is written on either side.
    if (!targetNode || !sourceNode || !conditionNode)
        return;

    QString targetAlias;
    const TStringResult target =
        m_queries.TranslateTableName(targetNode.child("named_table_reference"), targetAlias);
    QString sourceAlias;
    TStringResult source;
    if (const pugi::xml_node table = sourceNode.child("named_table_reference")) {
        source = m_queries.TranslateTableName(table, sourceAlias);
        // A named source is wrapped in SELECT * so that the FOR loop below can iterate it.
        source.PG = QStringLiteral("( SELECT * FROM ") + source.PG + ")";
    } else {
        source = m_queries.AnalizaSelect(sourceNode.child("query_table_reference"));
        if (const pugi::xml_node aliasNode = sourceNode.child("alias_clause")) {
            const TStringResult alias = m_queries.TranslateAlias(aliasNode);
            source.Ora += alias.Ora;
            sourceAlias = alias.PG.trimmed();
        }
    }
    const TStringResult condition = m_expressions.TranslateCondition(expressionOf(conditionNode));

    TStringResult insert, update;
    // When a kind of action appears twice, the last one is kept.
    for (const pugi::xml_node action : node.children("merge_action")) {
        if (const pugi::xml_node insertAction = action.child("merge_insert_action"))
            insert = mergeInsertAction(insertAction, targetAlias);
        if (const pugi::xml_node updateAction = action.child("merge_update_action"))
            update = mergeUpdateAction(updateAction, targetAlias);
    }

    // The Oracle MERGE is written unchanged; its closing ";" is added by PerformMergeStmt.
    m_output.ora() << QStringLiteral("MERGE INTO ") + target.Ora
                   << QStringLiteral("USING ") + source.Ora
                   << QStringLiteral("ON ( ") + condition.Ora + " )" << insert.Ora << update.Ora;

    // The source alias becomes the FOR loop's record variable and is registered with the walk
    // state as one.
    if (!sourceAlias.isEmpty())
        m_state.addLoopRecord(sourceAlias.toUpper());
    // E.g. FOR S IN ( SELECT * FROM src S) LOOP, then per row an UPDATE and, if it touched no row,
    // an INSERT.
    m_output.pg() << QStringLiteral("FOR ") + sourceAlias + " IN " + source.PG + " LOOP";
    QString insertPG = insert.PG;
    insertPG.remove(QStringLiteral("WHEN NOT MATCHED THEN INSERT"), Qt::CaseInsensitive);
    // The UPDATE runs first because the IF NOT FOUND after it reads the FOUND that UPDATE sets.
    if (!update.PG.isEmpty()) {
        QString updatePG = update.PG;
        updatePG.remove(QStringLiteral("WHEN MATCHED THEN UPDATE"), Qt::CaseInsensitive);
        m_output.pg() << QStringLiteral("UPDATE  ") + target.PG << updatePG
                      << QStringLiteral("WHERE") << condition.PG + ";";
        if (!insert.PG.isEmpty()) {
            // INSERT names its target's alias with AS.
            QString insertTarget = target.PG;
            const QStringList pieces =
                target.PG.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // "EMP E" with alias E becomes "EMP AS E"; any other shape of target is kept as it
            // stands.
            if (!targetAlias.toUpper().contains(u"AS ") && pieces.size() == 2 &&
                pieces.at(1) == targetAlias.toUpper())
                insertTarget = pieces.at(0) + " AS " + pieces.at(1);
            m_output.pg() << QStringLiteral("IF NOT FOUND THEN  ")
                          << QStringLiteral("  INSERT INTO ") + insertTarget << insertPG + ";"
                          << QStringLiteral("END IF;  ");
        }
    } else if (!insert.PG.isEmpty()) {
        // With no UPDATE action, the INSERT is written for each source row with no test before it.
        m_output.pg() << QStringLiteral("  INSERT INTO ") + target.PG << insertPG + ";";
    }
    m_output.pg() << QStringLiteral("END LOOP;");
}

void OraToPGDataChangeTranslator::writeDataChange(const pugi::xml_node& node, const char* element,
                                                  TDataChangeTranslation translate) {
    const pugi::xml_node statement = node.child(element);
    if (!statement)
        return;
    // Calls the chosen builder on this object and ends both texts with ";".
    const TStringResult text = (this->*translate)(statement);
    m_output.each(text.Ora + ";", text.PG + ";");
}

void OraToPGDataChangeTranslator::PerformInsertStmt(const pugi::xml_node& node) {
    writeDataChange(node, "insert_statement", &OraToPGDataChangeTranslator::GetInsertExpression);
}

void OraToPGDataChangeTranslator::PerformUpdateStmt(const pugi::xml_node& node) {
    writeDataChange(node, "update_statement", &OraToPGDataChangeTranslator::GetUpdateExpression);
}

void OraToPGDataChangeTranslator::PerformDeleteStmt(const pugi::xml_node& node) {
    writeDataChange(node, "delete_statement", &OraToPGDataChangeTranslator::GetDeleteExpression);
}

void OraToPGDataChangeTranslator::PerformMergeStmt(const pugi::xml_node& node) {
    const pugi::xml_node statement = node.child("merge_statement");
    if (!statement)
        return;
    AnalizaMerge(statement);
    // Only the Oracle side gets the ";" here; the PostgreSQL loop already ends with "END LOOP;".
    m_output.ora().append(QStringLiteral(";"));
}
