/*
 * Dialog for one text: its label and read-only source sit above an editor for the translation.
 * Line breaks are shown as \n and stored again as \r\n. Edit runs the dialog modally and hands
 * back the edited text only on OK.
 */
#include "FrmObjectTranslation.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// Item lists are edited one item a line.
QString shown(const QString& text) {
    // Stored item lists separate lines with \r\n; the editors work with \n, and Translation
    // converts back.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

TFrmObjectTranslation::TFrmObjectTranslation(const TKeldTextToTranslate& text, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FrmObjectTranslation"));
    setWindowTitle(QStringLiteral("Object translation"));
    auto* layout = new QVBoxLayout(this);
    m_key = new QLabel(text.Label, this);
    m_key->setObjectName(QStringLiteral("LKey"));
    m_source = new QPlainTextEdit(shown(text.Source), this);
    m_source->setObjectName(QStringLiteral("MSource"));
    m_source->setReadOnly(true);
    m_translation = new QPlainTextEdit(shown(text.Translation), this);
    m_translation->setObjectName(QStringLiteral("MTranslation"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_key);
    layout->addWidget(m_source);
    layout->addWidget(m_translation);
    layout->addWidget(buttons);
    // Focus starts in the translation editor, the only editable field.
    m_translation->setFocus();
    resize(420, 260);
}

QString TFrmObjectTranslation::Translation() const {
    // Reverses shown(): "a\nb" becomes "a\r\nb", so a list's lines match the stored form again.
    return m_translation->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

bool TFrmObjectTranslation::Edit(const TKeldTextToTranslate& text, QString& translation,
                                 QWidget* parent) {
    TFrmObjectTranslation dialog(text, parent);
    // Cancel or closing the window leaves `translation` untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    translation = dialog.Translation();
    return true;
}
