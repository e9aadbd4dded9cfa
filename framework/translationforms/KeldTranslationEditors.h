#pragma once

class QObject;
class TKeldForm;

// Translation on click: makes OpenTranslationEditor the editor framework forms call for a right
// press while TranslateOnClick is set (TranslateOnClickEditor).
void InstallTranslationEditors();

// The editor for a pressed component, with the lexicon of CurrentLanguage open: a title bar opens
// "Traducere texte" with every text of the form and translates the form again afterwards; any
// other component offers its texts one after the other in the object translation dialog.
void OpenTranslationEditor(QObject* component, TKeldForm& form);
