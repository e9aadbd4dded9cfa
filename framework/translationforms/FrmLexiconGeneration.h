#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;

// The progress window of lexicon generation ("Generare lexicon"): the step at hand and how many
// translation files have been read.
class TFrmLexiconGeneration : public QDialog {
    Q_OBJECT

public:
    explicit TFrmLexiconGeneration(QWidget* parent = nullptr);

    void Progress(int done, int total, const QString& file);

    // Asks "Refaci lexiconul?" through `confirm` (a question with Yes and No, No the default,
    // when none is given); on Yes generates the lexicon of `language` (GenerateLexicon) with this
    // window showing the progress. Returns the rows written, -1 when the user said No; the
    // generation's errors are thrown.
    static int Run(const QString& language, QWidget* parent = nullptr,
                   const std::function<bool(const QString& question)>& confirm = {});

private:
    QLabel* m_step;
    QProgressBar* m_bar;
};
