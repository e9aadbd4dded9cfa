// The parsing request, the walk's entry point and the conversion of a whole package with the
// accessor functions of its package variables.

#include "KeldField.h"
#include "OraToPostGre.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <utility>

namespace {

const QString kServiceInactive = QStringLiteral("Server TO_XML inactiv");

} // namespace

bool TOracleToPostGre::OracleToXmlByClipBoard(const QStringList& oraSql, bool isPGSyntax) {
    return parse(oraSql, isPGSyntax);
}

bool TOracleToPostGre::parse(const QStringList& sql, bool isPGSyntax) {
    QStringList answer;
    QString failure;
    if (!ParseService || !ParseService(sql, isPGSyntax, answer, failure)) {
        if (!ParseService || failure == kServiceInactive)
            ShowMessage(kServiceInactive);
        return false;
    }
    // The service reports a text it cannot parse with "ERROR" in its first line; whatever else
    // the answer holds is the tree.
    if (!answer.isEmpty() && answer.first().toUpper().contains(u"ERROR"))
        return false;
    // Straight to UTF-8, line by line: the answer's lines are given up as they are copied, so
    // that a large answer is not held twice in UTF-16.
    qsizetype size = answer.size();
    for (const QString& line : std::as_const(answer))
        size += line.size();
    QByteArray text;
    text.reserve(size);
    for (qsizetype i = 0; i < answer.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += answer[i].toUtf8();
        answer[i] = QString();
    }
    SetXmlText(std::move(text));
    return true;
}

void TOracleToPostGre::SetXmlText(QByteArray utf8Xml) {
    FXmlDoc.reset();
    FXmlBuffer = QByteArray();
    FXmlText = std::move(utf8Xml);
}

void TOracleToPostGre::loadTree() {
    // The document parses the text where it lies and keeps pointing into it: the text moves into
    // FXmlBuffer, which the next SetXmlText replaces. The text of an element is kept in the
    // element itself rather than in a node of its own (NodeText reads it either way), which
    // spares a node for every name and literal of the tree.
    FXmlBuffer = std::move(FXmlText);
    FXmlText = QByteArray();
    const pugi::xml_parse_result result = FXmlDoc.load_buffer_inplace(
        FXmlBuffer.data(), size_t(FXmlBuffer.size()),
        pugi::parse_default | pugi::parse_embed_pcdata, pugi::encoding_utf8);
    if (!result) {
        FXmlDoc.reset();
        FXmlBuffer = QByteArray();
        throw EOraToPGError(QStringLiteral("The parse tree is not valid XML: %1 at offset %2")
                                .arg(QString::fromUtf8(result.description()))
                                .arg(qint64(result.offset)));
    }
}

bool TOracleToPostGre::XmlToPostgres() {
    if (!FXmlText.isEmpty())
        loadTree();
    if (!FXmlDoc.document_element())
        throw EOraToPGError(QStringLiteral("There is no parse tree to walk"));
    ParcurgeStatements(FXmlDoc.document_element());
    return true;
}

bool TOracleToPostGre::OraPackageToPGFunctions(const QString& packageName,
                                               const QString& skemaMartorOracle,
                                               QStringList packageBlock, QStringList packageBody) {
    FPackageName = packageName;
    SkemaOraMartor = skemaMartorOracle;
    // The globals of a package converted before would otherwise get accessors named after this
    // one.
    EmptyGlobals();
    EmptyUserExceptions();

    // First pass: the walk records the package-level declarations in the globals table.
    {
        const QScopedValueRollback<bool> firstPass(inGetInfoVarGlobale, true);
        if (!parse(packageBlock, false)) {
            ShowMessage(QStringLiteral("Eroare Oracle_To_XML la conversie pachet ") + packageName);
            return false;
        }
        XmlToPostgres();
        packageBlock.clear();
        if (!parse(packageBody, false)) {
            ShowMessage(QStringLiteral("Eroare Oracle_To_XML la conversie body pachet ") +
                        packageName);
            return false;
        }
        XmlToPostgres();
        packageBody.clear();
    }

    // Each package's output holds its own accessors only, also when one converter converts
    // several packages.
    ListaFunctii.clear();
    FPGOutput_Analiza.clear();
    struct TGlobal {
        QString Nume, NumeOriginal, TipData, ValIniPG;
    };
    QList<TGlobal> globals;
    for (FVarGlobale->First(); !FVarGlobale->Eof(); FVarGlobale->Next())
        globals.append({FVarGlobale->FieldByName("Nume")->AsString(),
                        FVarGlobale->FieldByName("NumeOriginal")->AsString(),
                        FVarGlobale->FieldByName("TipData")->AsString(),
                        FVarGlobale->FieldByName("ValIniPG")->AsString()});

    for (const TGlobal& global : globals)
        generateSetter(global.NumeOriginal, global.TipData);
    for (const TGlobal& global : globals) {
        generateGetter(global.NumeOriginal, global.NumeOriginal, global.TipData, global.ValIniPG);
        generateGetter(QStringLiteral("GET") + global.NumeOriginal, global.NumeOriginal,
                       global.TipData, global.ValIniPG);
    }

    // Second pass: the routines, now reading and writing package variables via the settings. The
    // body's tree is still loaded and is walked again, not parsed again.
    FOraOutput.clear();
    FPGOutput = FPGOutput_Analiza;
    return XmlToPostgres();
}

bool TOracleToPostGre::accessorDefinedInOracle(const QString& name, bool& found) {
    found = catalogueRow(SkemaOraMartor.toUpper(), FPackageName.toUpper(), name.toUpper());
    return found && FFunctii.FieldByName("ExistaInOracle")->AsInteger() != 0;
}

void TOracleToPostGre::generateSetter(const QString& variable, const QString& type) {
    const QString name = QStringLiteral("SET") + variable;
    bool found = false;
    if (accessorDefinedInOracle(name, found))
        return;
    const QString function = FPackageName + "_" + name;
    ListaFunctii.append(function);
    // The value always goes as text: set_config takes text, and a typed argument of another
    // type would not match its signature.
    FPGOutput_Analiza << QStringLiteral("CREATE OR REPLACE FUNCTION ") + function
                      << QStringLiteral("(")
                      << QStringLiteral("a") + variable + " " + PGTypeOf(type)
                      << QStringLiteral(") RETURNS void AS") << QStringLiteral("$BODY$")
                      << QStringLiteral("begin")
                      << QStringLiteral("perform set_config('") + FPackageName + "." + variable +
                             "'," + "a" + variable + "::varchar,false);"
                      << FunctionClosingLines() << QString() << QString() << QString();
    if (!found)
        appendCatalogueRow(FPackageName, name, 1, variable, type);
}

void TOracleToPostGre::generateGetter(const QString& name, const QString& variable,
                                      const QString& type, const QString& initial) {
    bool found = false;
    if (accessorDefinedInOracle(name, found))
        return;
    const QString function = FPackageName + "_" + name;
    ListaFunctii.append(function);
    // current_setting without missing_ok raises undefined_object for a setting never made in the
    // session, which the handler turns into the declared initial value; a setting that exists
    // but is empty (as a rolled-back set_config leaves it) reads as NULL.
    const QString read = QStringLiteral("NULLIF(current_setting('") + FPackageName + "." +
                         variable + "'), '')" + SettingCast(type);
    FPGOutput_Analiza << QStringLiteral("CREATE OR REPLACE FUNCTION ") + function
                      << QStringLiteral("(")
                      << QStringLiteral("KEP_RESULT INOUT ") + PGTypeOf(type) +
                             ", FakeParam INOUT numeric "
                      << QStringLiteral(") AS") << QStringLiteral("$BODY$")
                      << QStringLiteral("begin") << QStringLiteral("BEGIN ")
                      << QStringLiteral("  KEP_Result := ") + read + ";"
                      << QStringLiteral("  RETURN ;")
                      << QStringLiteral("  EXCEPTION WHEN undefined_object THEN")
                      << QStringLiteral("KEP_Result := ") +
                             (initial.isEmpty() ? QStringLiteral("NULL") : initial) + ";"
                      << QStringLiteral("RETURN ;") << QStringLiteral("END;")
                      << FunctionClosingLines() << QString() << QString() << QString();
    if (!found)
        appendCatalogueRow(FPackageName, name, 2, variable, type);
}

QString TOracleToPostGre::SettingCast(const QString& type) {
    if (IsNumericType(type))
        return QStringLiteral("::numeric");
    const QString pg = PGTypeOf(type).toUpper().remove(QLatin1Char(' '));
    if (pg == u"DATE")
        return QStringLiteral("::date");
    if (pg.startsWith(u"TIMESTAMP"))
        return pg.contains(u"TIMEZONE") ? QStringLiteral("::timestamptz")
                                        : QStringLiteral("::timestamp");
    if (pg == u"BOOLEAN")
        return QStringLiteral("::boolean");
    return {};
}

QString TOracleToPostGre::TypedInitialValue(const QString& initial, const QString& type) {
    static const QRegularExpression kQuoted(QStringLiteral("^'(?:[^']|'')*'$"));
    static const QRegularExpression kNumber(
        QStringLiteral("^[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?$"));
    const QString value = initial.trimmed();
    const QString cast = SettingCast(type);
    // A quoted literal takes the type of the other operand; any other value keeps its own,
    // which for SYSDATE beside a date, or a number beside a text, is not the variable's.
    if (kQuoted.match(value).hasMatch() ||
        (cast == u"::numeric" && kNumber.match(value).hasMatch()))
        return value;
    const QString target = cast.isEmpty() ? QStringLiteral("::varchar") : cast;
    if (value.isEmpty())
        return QStringLiteral("NULL") + target;
    return QStringLiteral("(") + value + ")" + target;
}
