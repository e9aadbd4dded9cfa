#pragma once

#include <QByteArray>
#include <QStringList>
#include <pugixml.hpp>

// The parse tree a walk goes over: the XML text the parsing service answered with (or one given
// by the caller), loaded into a document when it is first walked and kept for further walks, or
// a document a parser in the same process built, taken over as it is.
//
// The document is parsed in place, in the text it was given, and its names and texts point into
// that text, which the tree therefore keeps as long as it is loaded: a large tree is not held
// twice.
class OraToPGParseTree {
public:
    // Replaces the tree by the UTF-8 XML text `utf8Xml`; the tree loaded before is dropped.
    void setText(QByteArray utf8Xml);
    // The same with the lines of an answer, joined by line feeds. The lines are given up as they
    // are copied, so that a large answer is not held twice in UTF-16.
    void setLines(QStringList lines);
    // Replaces the tree by `document`, moved in without being copied or written out as text; the
    // tree loaded before is dropped. Its depth is checked when it is first walked, as a text's is.
    void setDocument(pugi::xml_document document);

    // The document element of the tree, loading the text given last when it is not loaded yet.
    // Throws EOraToPGError when that text is not a well-formed XML document or nests deeper than
    // MaxParseTreeDepth (no tree stays loaded then) and when there is no tree.
    pugi::xml_node root();

private:
    // Loads m_text in place; throws EOraToPGError when it is not well-formed or too deep.
    void load();
    // Throws EOraToPGError, dropping the tree, when the loaded tree is too deep.
    void checkDepth();

    // The text waiting to be loaded, empty once loaded.
    QByteArray m_text;
    // The text the loaded document was parsed from in place.
    QByteArray m_buffer;
    pugi::xml_document m_document;
    // The document was given whole and its depth is not checked yet.
    bool m_unchecked = false;
};
