#pragma once

#include "PlsqlParse.h"

#include <QString>
#include <pugixml.hpp>

// Turns an Oracle source file into the parse tree oratopg converts: by default with the parser in
// this process, which builds the tree straight into the document and reports each object and each
// syntax error; with `service`, through the parsing service ParserAgent, which answers with the
// tree's text or the reason it has none (objects and errors are then not known one by one).
class OraToPGSourceParser {
public:
    OraToPGSourceParser(bool service, bool pgSyntax)
        : m_service(service)
        , m_pgSyntax(pgSyntax) {}

    // Parses the file `fileName` into `tree`, with what the parse found in `report`. False with
    // the reason in `failure` when there is no tree at all: the file cannot be read, or the
    // service fails or answers with an error. Objects with syntax errors are left out of the
    // tree and listed in the report; the rest is still there. Throws what reading the file
    // throws (EKeldError).
    bool parse(const QString& fileName, pugi::xml_document& tree, PlsqlParseReport& report,
               QString& failure) const;

private:
    bool parseByService(const QString& text, pugi::xml_document& tree, QString& failure) const;

    bool m_service;
    bool m_pgSyntax;
};
