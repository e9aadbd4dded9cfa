// Data changes: INSERT, UPDATE, DELETE and MERGE, as statements of their own. A MERGE becomes
// a loop over its source doing UPDATE and, when nothing was updated, INSERT.

#include "OraToPGHelpers.h"
#include "OraToPGQueryTools.h"
#include "OraToPostGre.h"

using namespace OraToPGQuery;

// Appends the alias text to both dialects directly after the value, so any space between value and
// alias must already be part of the text TranslateAlias returns.
TStringResult TOracleToPostGre::translateRowValue(const pugi::xml_node& value) {
    TStringResult text = TranslateExpression(value, false);
    if (const pugi::xml_node aliasNode = value.child("alias_clause")) {
        const TStringResult aliasText = TranslateAlias(aliasNode);
        text.Ora += aliasText.Ora;
        text.PG += aliasText.PG;
    }
    return text;
}

TStringResult TOracleToPostGre::GetInsertExpression(const pugi::xml_node& node) {
    QString alias;
    TStringResult target =
        TranslateTableName(node.child("target_table").child("named_table_reference"), alias);
    // When the table's alias reads FIELDS in any case or padding, the first "FIELDS" is cut from
    // the PostgreSQL target only; the Oracle line keeps it.
    if (alias.trimmed().toUpper() == u"FIELDS")
        target.PG = replaceFirst(target.PG, QStringLiteral("FIELDS"), QString());

    QStringList columns;
    // Only element siblings of the first objectName are taken, and each name is written the same
    // way in both dialects.
    for (pugi::xml_node column = node.child("column_list").child("objectName"); column;
         column = column.next_sibling())
        if (column.type() == pugi::node_element)
            columns << FullNameText(column);

    TQueryLines lines;
    lines.each(QStringLiteral("INSERT INTO ") + target.Ora,
               QStringLiteral("INSERT INTO ") + target.PG);
    if (!columns.isEmpty()) {
        lines.both(QStringLiteral("("));
        lines.both(columns.join(QStringLiteral(", ")));
        lines.both(QStringLiteral(")"));
    }
    // With insert_values the row is spelled out; otherwise an insert_query supplies the rows. With
    // neither, only "INSERT INTO" with the target and any column list is produced.
    if (const pugi::xml_node values = node.child("insert_values")) {
        QStringList ora, pg;
        for (const pugi::xml_node value : values.child("row_values").children()) {
            if (value.type() != pugi::node_element)
                continue;
            const TStringResult text = translateRowValue(value);
            // A value whose translation is empty is dropped, so the VALUES list can end up shorter
            // than the column list.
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
        const TStringResult text = GetQueryExpression(query);
        lines.each(text.Ora, text.PG);
    }
    return lines.result();
}

TStringResult TOracleToPostGre::GetUpdateExpression(const pugi::xml_node& node) {
    const pugi::xml_node targetNode = node.child("target_table");
    TStringResult target;
    const pugi::xml_node table = targetNode.child("named_table_reference");
    // A named table's alias is read but not used here; a target without a named table is
    // translated as a query reference instead.
    if (table) {
        QString alias;
        target = TranslateTableName(table, alias);
    } else {
        target = AnalizaSelect(targetNode.child("query_table_reference"));
    }
    QStringList ora, pg;
    for (const pugi::xml_node assignment : node.children("set_clause")) {
        // Unlike INSERT and MERGE values, SET assignments are translated with the second argument
        // true.
        const TStringResult text = TranslateExpression(expressionOf(assignment), true);
        ora << text.Ora;
        pg << text.PG;
    }
    TQueryLines lines;
    lines.each(QStringLiteral("UPDATE ") + target.Ora, QStringLiteral("UPDATE ") + target.PG);
    lines.both(QStringLiteral("SET"));
    // Assignments are joined by a comma and kCrLf, so each one starts a new output line.
    lines.each(ora.join(QStringLiteral(",") + kCrLf), pg.join(QStringLiteral(",") + kCrLf));
    if (const pugi::xml_node condition = node.child("where_clause").child("condition")) {
        // dataChangeWhere also receives the translated target and whether it is a named table.
        // DELETE always passes true, because its target is only ever a named table.
        const TStringResult text = dataChangeWhere(condition, target.PG, bool(table));
        lines.each(text.Ora, text.PG);
    }
    return lines.result();
}

TStringResult TOracleToPostGre::GetDeleteExpression(const pugi::xml_node& node) {
    QString alias;
    const TStringResult target =
        TranslateTableName(node.child("target_table").child("named_table_reference"), alias);
    TQueryLines lines;
    lines.each(QStringLiteral("DELETE FROM ") + target.Ora,
               QStringLiteral("DELETE FROM ") + target.PG);
    // Without a WHERE condition the DELETE is written unbounded and removes every row.
    if (const pugi::xml_node condition = node.child("where_clause").child("condition")) {
        const TStringResult text = dataChangeWhere(condition, target.PG, true);
        lines.each(text.Ora, text.PG);
    }
    return lines.result();
}

TStringResult TOracleToPostGre::mergeInsertAction(const pugi::xml_node& insertAction,
                                                  const QString& targetAlias) {
    // The alias plus a dot is the prefix stripped from the PostgreSQL column names. For alias T,
    // the column "T.ID" becomes "ID".
    const QString qualifier = targetAlias + ".";
    QStringList columnsOra, columnsPG, valuesOra, valuesPG;
    for (pugi::xml_node column = insertAction.child("column_list_reference").child("objectName");
         column; column = column.next_sibling()) {
        if (column.type() != pugi::node_element)
            continue;
        const QString name = FullNameText(column);
        columnsOra << name;
        // With no alias nothing is stripped; otherwise the qualifier would be "." and the first
        // dot of any dotted name would vanish.
        columnsPG << (targetAlias.isEmpty() ? name : replaceFirst(name, qualifier, {}));
    }
    for (pugi::xml_node value = insertAction.child("row_values").child("expression"); value;
         value = value.next_sibling()) {
        // Unlike GetInsertExpression, empty translations are kept here, so each element value
        // keeps its position in the list.
        if (value.type() != pugi::node_element)
            continue;
        const TStringResult text = translateRowValue(value);
        valuesOra << text.Ora;
        valuesPG << text.PG;
    }
    const QString head = QStringLiteral("WHEN NOT MATCHED THEN INSERT (");
    TStringResult insert;
    // Both texts end in ") " with a trailing space, and AnalizaMerge later removes the head only
    // from the PostgreSQL one.
    insert.Ora = head + columnsOra.join(QStringLiteral(", ")) + ") VALUES (" +
                 valuesOra.join(QStringLiteral(", ")) + ") ";
    insert.PG = head + columnsPG.join(QStringLiteral(", ")) + ") VALUES (" +
                valuesPG.join(QStringLiteral(", ")) + ") ";
    return insert;
}

TStringResult TOracleToPostGre::mergeUpdateAction(const pugi::xml_node& updateAction,
                                                  const QString& targetAlias) {
    const QString qualifier = targetAlias + ".";
    QStringList ora, pg;
    for (const pugi::xml_node assignment : updateAction.children("assignment_set_clause")) {
        const TStringResult text = TranslateExpression(expressionOf(assignment), false);
        ora << text.Ora;
        // The whole PostgreSQL assignment is upper-cased, including any string literal it
        // contains.
        QString assignmentPG = text.PG.toUpper();
        QStringList sides = assignmentPG.split(QLatin1Char('='));
        // The qualifier is stripped only when the text holds exactly one "=". For alias T, "T.NAME
        // = S.NAME" splits into "T.NAME " and " S.NAME" and rejoins as "NAME = S.NAME". An extra
        // "=" inside the value leaves the left side qualified.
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

void TOracleToPostGre::AnalizaMerge(const pugi::xml_node& node) {
    const pugi::xml_node targetNode = node.child("target_table");
    const pugi::xml_node sourceNode = node.child("source_table");
    const pugi::xml_node conditionNode = node.child("search_condition");
    // If the target, the source or the ON condition is missing, nothing is written.
    // PerformMergeStmt still appends its ";".
    if (!targetNode || !sourceNode || !conditionNode)
        return;

    QString targetAlias;
    const TStringResult target =
        TranslateTableName(targetNode.child("named_table_reference"), targetAlias);
    QString sourceAlias;
    TStringResult source;
    if (const pugi::xml_node table = sourceNode.child("named_table_reference")) {
        source = TranslateTableName(table, sourceAlias);
        // A named source is wrapped in "( SELECT * FROM … )" so the FOR loop below can iterate
        // over it; a query source is used as AnalizaSelect returns it.
        source.PG = QStringLiteral("( SELECT * FROM ") + source.PG + ")";
    } else {
        source = AnalizaSelect(sourceNode.child("query_table_reference"));
        if (const pugi::xml_node aliasNode = sourceNode.child("alias_clause")) {
            const TStringResult alias = TranslateAlias(aliasNode);
            source.Ora += alias.Ora;
            // Only the Oracle text gets the alias appended; the PostgreSQL alias, trimmed, becomes
            // the loop variable's name.
            sourceAlias = alias.PG.trimmed();
        }
    }
    const TStringResult condition = TranslateCondition(expressionOf(conditionNode));

    TStringResult insert, update;
    // If several merge_action nodes carry the same kind of action, the last one wins.
    for (const pugi::xml_node action : node.children("merge_action")) {
        if (const pugi::xml_node insertAction = action.child("merge_insert_action"))
            insert = mergeInsertAction(insertAction, targetAlias);
        if (const pugi::xml_node updateAction = action.child("merge_update_action"))
            update = mergeUpdateAction(updateAction, targetAlias);
    }

    // The Oracle MERGE always lists the INSERT action before the UPDATE action, whatever their
    // order in the source.
    FOraOutput << QStringLiteral("MERGE INTO ") + target.Ora
               << QStringLiteral("USING ") + source.Ora
               << QStringLiteral("ON ( ") + condition.Ora + " )" << insert.Ora << update.Ora;

    // The loop variable is registered once, in upper case; an empty alias is not registered.
    if (!sourceAlias.isEmpty() && !FCursoareLoop.contains(sourceAlias.toUpper()))
        FCursoareLoop.append(sourceAlias.toUpper());
    FPGOutput << QStringLiteral("FOR ") + sourceAlias + " IN " + source.PG + " LOOP";
    QString insertPG = insert.PG;
    // Removing the head leaves insertPG as " (columns) VALUES (values) ", ready to follow the
    // table name.
    insertPG.remove(QStringLiteral("WHEN NOT MATCHED THEN INSERT"), Qt::CaseInsensitive);
    if (!update.PG.isEmpty()) {
        QString updatePG = update.PG;
        updatePG.remove(QStringLiteral("WHEN MATCHED THEN UPDATE"), Qt::CaseInsensitive);
        // For each source row the UPDATE runs with the ON condition as its WHERE. The PL/pgSQL
        // FOUND flag checked next reflects whether this UPDATE touched any row.
        FPGOutput << QStringLiteral("UPDATE  ") + target.PG << updatePG << QStringLiteral("WHERE")
                  << condition.PG + ";";
        if (!insert.PG.isEmpty()) {
            // INSERT names its target's alias with AS.
            QString insertTarget = target.PG;
            const QStringList pieces =
                target.PG.toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Turns a target such as "ORDERS O", whose second word equals the alias, into "ORDERS
            // AS O". Any other shape is left as it is.
            if (!targetAlias.toUpper().contains(u"AS ") && pieces.size() == 2 &&
                pieces.at(1) == targetAlias.toUpper())
                insertTarget = pieces.at(0) + " AS " + pieces.at(1);
            FPGOutput << QStringLiteral("IF NOT FOUND THEN  ")
                      << QStringLiteral("  INSERT INTO ") + insertTarget << insertPG + ";"
                      << QStringLiteral("END IF;  ");
        }
    } else if (!insert.PG.isEmpty()) {
        // With no update action, every source row is inserted unconditionally, and the target is
        // not rewritten with AS.
        FPGOutput << QStringLiteral("  INSERT INTO ") + target.PG << insertPG + ";";
    }
    // The loop is closed even when neither action was found, which leaves an empty loop.
    FPGOutput << QStringLiteral("END LOOP;");
}

void TOracleToPostGre::writeDataChange(const pugi::xml_node& node, const char* element,
                                       TDataChangeTranslation translate) {
    // A node without the requested child writes nothing in either dialect.
    const pugi::xml_node statement = node.child(element);
    if (!statement)
        return;
    const TStringResult text = (this->*translate)(statement);
    writeEach(text.Ora + ";", text.PG + ";");
}

void TOracleToPostGre::PerformInsertStmt(const pugi::xml_node& node) {
    writeDataChange(node, "insert_statement", &TOracleToPostGre::GetInsertExpression);
}

void TOracleToPostGre::PerformUpdateStmt(const pugi::xml_node& node) {
    writeDataChange(node, "update_statement", &TOracleToPostGre::GetUpdateExpression);
}

void TOracleToPostGre::PerformDeleteStmt(const pugi::xml_node& node) {
    writeDataChange(node, "delete_statement", &TOracleToPostGre::GetDeleteExpression);
}

void TOracleToPostGre::PerformMergeStmt(const pugi::xml_node& node) {
    // AnalizaMerge writes its own lines, and its PostgreSQL lines already end their statements.
    // Only the Oracle output gets the closing ";", as a line of its own.
    const pugi::xml_node statement = node.child("merge_statement");
    if (!statement)
        return;
    AnalizaMerge(statement);
    FOraOutput.append(QStringLiteral(";"));
}
