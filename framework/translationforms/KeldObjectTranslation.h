#pragma once

#include "KeldFormTranslation.h"

#include <QList>
#include <QString>

class QObject;
class TKeldForm;
class TKeldLexicon;

// One text offered for translation: where it is stored, the designed text and the translation
// proposed (the stored one, else the lexicon's).
struct TKeldTextToTranslate {
    TKeldComponentText Text;
    // Key + "." + "Caption", "Hint" or "Text", as the editor shows it.
    QString Label;
    QString Source;
    QString Translation;
    // True when Translation is the lexicon's proposal, not yet stored for this text.
    bool Proposed = false;
};

// What the translation editors do, without their windows.
//
// The translations of a form go to its translation file in CurrentLanguage; beside each one the
// designed text goes, under the same key and kind, to the form's file in "Multilang/RO", where
// lexicon generation pairs it with its translations. While the form shows translated texts, the
// designed text is read back from there, or else taken from the texts the form showed before it
// was translated (TKeldForm::DesignedTexts). In the designed language itself the edited text goes
// to the "RO" file only.
class TKeldObjectTranslation {
public:
    // `lexicon`, when given, proposes translations and learns the ones the user makes; it must
    // outlive this object.
    TKeldObjectTranslation(TKeldForm& form, TKeldLexicon* lexicon = nullptr);

    // The non-empty texts of one component (ComponentTexts).
    QList<TKeldTextToTranslate> TextsOf(QObject* component) const;
    // The non-empty texts of the form and of every object on it, one for each key and kind (the
    // form's caption once, also where a title bar shows it).
    QList<TKeldTextToTranslate> TextsOfForm() const;

    // Shows `translation` in place of the text, stores it and flushes the files. Throws EKeldError
    // when an item list gets another number of lines than it has (nothing is shown or stored
    // then), and the files' errors.
    void Confirm(const TKeldTextToTranslate& text, const QString& translation);
    // The same for several texts, the files written once.
    void ConfirmAll(const QList<std::pair<TKeldTextToTranslate, QString>>& edits);

    // "Object translation" labels: kind 1 "Caption", 2 "Hint", 3 "Text".
    static QString KindName(int kind);

private:
    QList<TKeldTextToTranslate> offered(const QList<TKeldComponentText>& texts) const;

    TKeldForm& m_form;
    TKeldLexicon* m_lexicon;
};
