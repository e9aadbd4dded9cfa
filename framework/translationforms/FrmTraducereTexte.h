#pragma once

#include "KeldObjectTranslation.h"

#include <QDialog>

class QTableWidget;

// "Traducere texte": every text of a form in a table of key, designed text and translation; the
// translations are edited in place and saved together (TKeldObjectTranslation::ConfirmAll).
class TFrmTraducereTexte : public QDialog {
    Q_OBJECT

public:
    TFrmTraducereTexte(TKeldObjectTranslation& translation, QWidget* parent = nullptr);

    QTableWidget* Table() const { return m_table; }
    // Saves the rows whose translation was changed or is the lexicon's proposal.
    void Save();

private:
    TKeldObjectTranslation& m_translation;
    QList<TKeldTextToTranslate> m_texts;
    QTableWidget* m_table;
};
