#pragma once

#include "KeldObjectTranslation.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The object translation dialog: one text's key and kind, its designed text and an editor for its
// translation, which starts with the proposed one.
class TFrmObjectTranslation : public QDialog {
    Q_OBJECT

public:
    TFrmObjectTranslation(const TKeldTextToTranslate& text, QWidget* parent = nullptr);

    QString Translation() const;

    // Runs the dialog; true with the edited text in `translation` when the user confirms.
    static bool Edit(const TKeldTextToTranslate& text, QString& translation,
                     QWidget* parent = nullptr);

private:
    QLabel* m_key;
    QPlainTextEdit* m_source;
    QPlainTextEdit* m_translation;
};
