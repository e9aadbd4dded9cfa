#pragma once

#include <QObject>
#include <QString>

// One named text of a text table (see TKeldTextTable). The entry's object name is "ml" followed by
// the words of its text run together, e.g. mlNuMaiAfisaAcestMesaj for "nu mai afisa acest mesaj".
//
// The text can be read whole, as lines and as quoted cells:
// - Lines are split at CR LF, LF or CR; a line break at the very end does not start another line.
//   "#" is not a line break here: the message function turns "#" and "##" into lines when it
//   shows a text, the entry keeps them as they are.
// - Cells are the texts between pairs of single quotes on one line: the first and second quote
//   enclose cell 0, the third and fourth cell 1, and so on. Text outside the quotes does not count
//   and there is no escape for a quote, so "'a','b'" has the cells "a" and "b" and an unpaired last
//   quote opens no cell.
//
// Out of range: reading a line or cell that does not exist gives an empty text; writing one raises
// EListError with the line (or, for a missing cell, the cell) index.
class TmlText : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)

public:
    explicit TmlText(QObject* parent = nullptr);

    const QString& Text() const { return m_text; }
    // Stores the value without its last CR LF, when it ends with one (only one is removed).
    void setText(const QString& value);

    // Line Index, counting from 0.
    QString GetLinie(int Index) const;
    // Replaces line Index; the text becomes the lines joined with CR LF. A Value holding line
    // breaks becomes several lines.
    void SetLinie(int Index, const QString& Value);
    // The number of lines of the text without the blanks and control characters at its ends; 0 for
    // an empty or blank text.
    int GetRowCount() const;

    // Cell Cell of line Line.
    QString GetCelula(int Line, int Cell) const;
    // Replaces the text between the quotes of that cell. A Value holding a single quote or a line
    // break raises EKeldError and changes nothing: it would move the cells that follow, or the
    // cell itself, to other places.
    void SetCelula(int Line, int Cell, const QString& Value);
    // The number of cells on the first line: its single quotes, halved.
    int QuotedCellCount() const;

private:
    QString m_text;
};
