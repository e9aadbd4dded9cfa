/*
 * Keeps the tokens in a list that is searched in one linear pass with a case-insensitive compare,
 * so the order of addition is also the order of replacement. Add and Del build the name with the
 * optional marks; GetItemValue and SetItemValue take the name exactly as given.
 */
#include "KeldParsingTokens.h"

#include "KeldExceptions.h"

using namespace Qt::StringLiterals;

namespace {
QString tokenName(const QString& item, bool mark) {
    return mark ? u"<<"_s + item + u">>"_s : item;
}
} // namespace

qsizetype TCstParsingTokens::indexOf(const QString& name) const {
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        // "<<Name>>" and "<<NAME>>" are the same token.
        if (m_items[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TCstParsingTokens::Add(const QString& AItem, const QString& AValue, bool Mark) {
    const QString name = tokenName(AItem, Mark);
    if (indexOf(name) >= 0)
        throw EKeldError(u"TCstParsingTokens.Add: Item already exists!"_s);
    m_items.append({name, AValue});
}

void TCstParsingTokens::Del(const QString& AItem, bool Mark) {
    const qsizetype index = indexOf(tokenName(AItem, Mark));
    if (index >= 0)
        m_items.removeAt(index);
}

QString TCstParsingTokens::GetItemValue(const QString& AItem) const {
    const qsizetype index = indexOf(AItem);
    return index >= 0 ? m_items[index].value : QString();
}

void TCstParsingTokens::SetItemValue(const QString& AItem, const QString& AValue) {
    const qsizetype index = indexOf(AItem);
    if (index >= 0)
        m_items[index].value = AValue;
    else
        m_items.append({AItem, AValue});
}

QString TCstParsingTokens::GetItems(int Index) const {
    return Index >= 0 && Index < m_items.size() ? m_items[Index].name : QString();
}

void TCstParsingTokens::ReplaceTokens(QString& ATarget) {
    if (!ParsingTokens)
        return;
    // std::as_const stops the shared QList from being detached while it is walked.
    for (const Token& token : std::as_const(ParsingTokens->m_items)) {
        // An empty name matches nowhere; replacing it would put the value around every character.
        if (!token.name.isEmpty())
            ATarget.replace(token.name, token.value, Qt::CaseInsensitive);
    }
}

void CreateParsingTokens() {
    if (!ParsingTokens)
        ParsingTokens = new TCstParsingTokens;
}

void FreeParsingTokens() {
    // Deleting null does nothing, so a call before CreateParsingTokens or a second call is
    // harmless.
    delete ParsingTokens;
    ParsingTokens = nullptr;
}
