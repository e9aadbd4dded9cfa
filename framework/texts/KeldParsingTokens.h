#pragma once

#include <QList>
#include <QString>

// A small table of tokens, each a name and a value, through which a host registers markers (such
// as "<<" name ">>") and then has every token in a text replaced by its value. Names are compared
// without regard to case; the tokens keep the order in which they were added.
//
// A name may hold any character, "=" included: names and values are kept apart, not as
// "name=value" lines.
class TCstParsingTokens {
public:
    TCstParsingTokens() = default;
    TCstParsingTokens(const TCstParsingTokens&) = delete;
    TCstParsingTokens& operator=(const TCstParsingTokens&) = delete;

    // Appends a token named AItem, or "<<" + AItem + ">>" when Mark. Raises EKeldError
    // "TCstParsingTokens.Add: Item already exists!" when a token of that name exists.
    void Add(const QString& AItem, const QString& AValue, bool Mark);
    // Removes the token named as in Add, when there is one.
    void Del(const QString& AItem, bool Mark);
    // The value of the token named AItem; empty when there is none. AItem is the whole name, marks
    // included.
    QString GetItemValue(const QString& AItem) const;
    // Sets the value of the token named AItem, or appends that token when there is none. AItem is
    // the whole name: no marks are added.
    void SetItemValue(const QString& AItem, const QString& AValue);
    // The name of token Index; empty outside 0 ... GetCount() - 1.
    QString GetItems(int Index) const;
    int GetCount() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

    // Replaces, in ATarget, every occurrence of each token's name by its value, without regard to
    // case, token by token in their order: a value that holds the name of a later token is replaced
    // again by that token, one that holds an earlier token's name is not. A token with an empty
    // name matches nothing and is skipped. Works on the process-wide table (ParsingTokens) and
    // does nothing while it does not exist.
    static void ReplaceTokens(QString& ATarget);

private:
    struct Token {
        QString name;
        QString value;
    };

    qsizetype indexOf(const QString& name) const;

    QList<Token> m_items;
};

// The process-wide token table; null before CreateParsingTokens and after FreeParsingTokens.
inline TCstParsingTokens* ParsingTokens = nullptr;

// Start-up: creates the process-wide table unless it exists (an existing one keeps its tokens).
void CreateParsingTokens();
// Frees the process-wide table and sets ParsingTokens to null.
void FreeParsingTokens();
