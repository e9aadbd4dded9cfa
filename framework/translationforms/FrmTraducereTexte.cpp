/*
 * Table dialog for every text of a form. The texts are read once from TextsOfForm when the window
 * is built, with key and source read-only and only the translation column editable. Saving
 * compares each cell with the offered translation and hands all changed rows to ConfirmAll in one
 * call, so the files are written once.
 */
#include "FrmTraducereTexte.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Column order of the table; the header labels follow the same order.
enum Column { keyColumn, sourceColumn, translationColumn };

// Item lists are shown one item a line.
QString shown(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
// Reverses shown(): the table's \n breaks turn back into \r\n, so an unchanged list compares equal
// to its stored translation.
QString stored(const QString& text) {
    return QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
} // namespace

TFrmTraducereTexte::TFrmTraducereTexte(TKeldObjectTranslation& translation, QWidget* parent)
    : QDialog(parent)
    , m_translation(translation)
    , m_texts(translation.TextsOfForm()) {
    setObjectName(QStringLiteral("FrmTraducereTexte"));
    setWindowTitle(QStringLiteral("Traducere texte"));
    m_table = new QTableWidget(int(m_texts.size()), 3, this);
    m_table->setObjectName(QStringLiteral("grdTexte"));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Obiect"), QStringLiteral("Text"), QStringLiteral("Traducere")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < m_texts.size(); ++row) {
        const TKeldTextToTranslate& text = m_texts[row];
        auto* key = new QTableWidgetItem(text.Label);
        auto* source = new QTableWidgetItem(shown(text.Source));
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        source->setFlags(source->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(row, keyColumn, key);
        m_table->setItem(row, sourceColumn, source);
        m_table->setItem(row, translationColumn, new QTableWidgetItem(shown(text.Translation)));
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&Salveaza"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Renunta"), QDialogButtonBox::RejectRole);
    // Save runs before accept, so the dialog closes as accepted only after Save returns.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Save();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
    resize(640, 420);
}

void TFrmTraducereTexte::Save() {
    QList<std::pair<TKeldTextToTranslate, QString>> edits;
    for (int row = 0; row < m_texts.size(); ++row) {
        const QString translation = stored(m_table->item(row, translationColumn)->text());
        // A translation the lexicon proposed is saved as shown, like one the user typed.
        const bool changed = translation != m_texts[row].Translation || m_texts[row].Proposed;
        // An emptied cell is never saved, so clearing a translation leaves the stored one as it
        // was.
        if (changed && !translation.isEmpty())
            edits.append({m_texts[row], translation});
    }
    // Nothing is written when no row changed.
    if (!edits.isEmpty())
        m_translation.ConfirmAll(edits);
}
