#include "OraToPGParseTree.h"

#include "OraToPGHelpers.h"

#include <algorithm>
#include <utility>

namespace {

// The levels of elements of the tree under `root`, `root` being level 1, counted without
// recursion: a tree too deep to walk must not overflow the stack while it is measured.
int elementDepth(const pugi::xml_node& root) {
    int level = 1;
    int deepest = 1;
    pugi::xml_node node = root;
    for (;;) {
        if (const pugi::xml_node child = node.first_child()) {
            node = child;
            ++level;
        } else {
            while (node != root && !node.next_sibling()) {
                node = node.parent();
                --level;
            }
            if (node == root)
                return deepest;
            node = node.next_sibling();
        }
        if (node.type() == pugi::node_element)
            deepest = std::max(deepest, level);
    }
}

} // namespace

void OraToPGParseTree::setText(QByteArray utf8Xml) {
    m_document.reset();
    m_buffer = QByteArray();
    m_unchecked = false;
    m_text = std::move(utf8Xml);
}

void OraToPGParseTree::setDocument(pugi::xml_document document) {
    // The old document may point into m_buffer: it goes before its text does.
    m_document = std::move(document);
    m_buffer = QByteArray();
    m_text = QByteArray();
    m_unchecked = true;
}

void OraToPGParseTree::setLines(QStringList lines) {
    qsizetype size = lines.size();
    for (const QString& line : std::as_const(lines))
        size += line.size();
    QByteArray text;
    text.reserve(size);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i].toUtf8();
        lines[i] = QString();
    }
    setText(std::move(text));
}

void OraToPGParseTree::load() {
    // The text moves into m_buffer, which the next setText replaces. The text of an element is
    // kept in the element itself rather than in a node of its own (NodeText reads it either way),
    // which spares a node for every name and literal of the tree.
    m_buffer = std::move(m_text);
    m_text = QByteArray();
    const pugi::xml_parse_result result = m_document.load_buffer_inplace(
        m_buffer.data(), size_t(m_buffer.size()), pugi::parse_default | pugi::parse_embed_pcdata,
        pugi::encoding_utf8);
    if (!result) {
        m_document.reset();
        m_buffer = QByteArray();
        throw EOraToPGError(QStringLiteral("The parse tree is not valid XML: %1 at offset %2")
                                .arg(QString::fromUtf8(result.description()))
                                .arg(qint64(result.offset)));
    }
    checkDepth();
}

void OraToPGParseTree::checkDepth() {
    m_unchecked = false;
    const pugi::xml_node root = m_document.document_element();
    if (!root)
        return;
    if (const int depth = elementDepth(root); depth > MaxParseTreeDepth) {
        m_document.reset();
        m_buffer = QByteArray();
        throw EOraToPGError(
            QStringLiteral("The parse tree nests %1 levels deep; the converter walks trees of at "
                           "most %2 levels")
                .arg(depth)
                .arg(MaxParseTreeDepth));
    }
}

pugi::xml_node OraToPGParseTree::root() {
    if (!m_text.isEmpty())
        load();
    else if (m_unchecked)
        checkDepth();
    if (!m_document.document_element())
        throw EOraToPGError(QStringLiteral("There is no parse tree to walk"));
    return m_document.document_element();
}
