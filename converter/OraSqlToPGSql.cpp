// The one-call conversion of a single SQL text.

#include "OraToPostGre.h"

// Converts one SQL text by splitting it into lines, parsing it with the given service when one is
// set, and joining the PostgreSQL lines; a failed parse returns the input unchanged.
QString OraSqlToPGSql(const QString& sql, const TOracleToPostGre::TParseService& parseService) {
    TOracleToPostGre converter;
    if (parseService)
        converter.ParseService = parseService;
    converter.SkemaOraMartor = QStringLiteral("MARTOR");
    if (!converter.OracleToXmlByClipBoard(sql.split(QLatin1Char('\n')), false))
        return sql;
    converter.XmlToPostgres();
    return converter.FPGOutput.join(QLatin1Char('\n'));
}
