/*
 * Shows lexicon generation in a small dialog. Run asks for confirmation, shows the window, and
 * passes GenerateLexicon a callback that updates the label and progress bar through Progress.
 */
#include "FrmLexiconGeneration.h"

#include "KeldButtonKindTables.h"
#include "KeldImageKinds.h"
#include "KeldLexiconGeneration.h"
#include "KeldMessageDlg.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFrmLexiconGeneration::TFrmLexiconGeneration(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FrmLexiconGeneration"));
    setWindowTitle(QStringLiteral("Generare lexicon"));
    m_step = new QLabel(QStringLiteral("Parcurgere foldere"), this);
    m_step->setObjectName(QStringLiteral("LStep"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pbFiles"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_step);
    layout->addWidget(m_bar);
    resize(360, 90);
}

void TFrmLexiconGeneration::Progress(int done, int total, const QString& file) {
    // A zero maximum makes a QProgressBar show a busy indicator; clamping the total to 1 keeps a
    // plain bar when there is nothing to count.
    m_bar->setMaximum(std::max(total, 1));
    m_bar->setValue(done);
    m_step->setText(file.isEmpty() ? QStringLiteral("Parcurgere foldere")
                                   : QStringLiteral("Parcurgere foldere: ") + file);
    // Lets the window repaint during the synchronous generation while user input events are held
    // back.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int TFrmLexiconGeneration::Run(const QString& language, QWidget* parent,
                               const std::function<bool(const QString&)>& confirm) {
    const QString question = QStringLiteral("Refaci lexiconul?");
    const bool yes = confirm ? confirm(question)
                             : KeldMessageDlg(question, QString(), mtConfirmation, 0, {mbYes, mbNo},
                                              mbNo, 0) == mrYes;
    if (!yes)
        return -1;
    // The window lives on the stack and the callback captures it by reference, which holds because
    // GenerateLexicon returns before Run does.
    TFrmLexiconGeneration window(parent);
    window.show();
    return GenerateLexicon(language, [&window](int done, int total, const QString& file) {
        window.Progress(done, total, file);
    });
}
