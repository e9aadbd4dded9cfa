/*
 * Connects translate-on-click to the translation editors. InstallTranslationEditors stores
 * OpenTranslationEditor in TranslateOnClickEditor. A title bar then opens the table dialog, and
 * any other component opens the single-text dialog.
 */
#include "KeldTranslationEditors.h"

#include "FrmObjectTranslation.h"
#include "FrmTraducereTexte.h"
#include "KeldFormTranslation.h"
#include "KeldForms.h"
#include "KeldLexicon.h"
#include "KeldTitleBar.h"
#include "KeldTranslationSwitches.h"

void OpenTranslationEditor(QObject* component, TKeldForm& form) {
    // The lexicon lives only for this call and, declared first, outlives the
    // TKeldObjectTranslation that points to it.
    TKeldLexicon lexicon(CurrentLanguage, false, false);
    TKeldObjectTranslation translation(form, &lexicon);
    if (qobject_cast<TKeldTitleBar*>(component)) {
        TFrmTraducereTexte window(translation, &form);
        window.exec();
        // The form is retranslated after the table dialog closes, whether it was saved or
        // cancelled.
        form.Retranslate();
        return;
    }
    for (const TKeldTextToTranslate& text : translation.TextsOf(component)) {
        QString edited;
        // Each text is stored as soon as it is confirmed; cancelling one moves on to the next.
        if (TFrmObjectTranslation::Edit(text, edited, &form))
            translation.Confirm(text, edited);
    }
}

void InstallTranslationEditors() {
    TranslateOnClickEditor = &OpenTranslationEditor;
}
