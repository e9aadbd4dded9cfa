#pragma once

#include "KeldTitleForm.h"

#include <QStringList>
#include <QTimer>

class QLabel;
class QPlainTextEdit;
class TKeldCustomCheckBox;
class TKeldGlassButton;
class TKeldTraceLog;

// The trace window "Stiva de mesaje": shows the trace log's main list and its access-denied list
// ("Acces respins") and binds its check boxes "Debug", "SQL", "Beep", "NoMsg" and the skip switch
// ("Skip") to the log. SQL also switches SQLTraceEnabled; DebugTraceEnabled, which lets the
// stopwatch lines through, is switched on only by ForceDebug and off whenever "Debug" is
// unchecked.
//
// Shown, the window's log becomes the trace window's (OpenTraceLog): with RecorderOn it is skipped
// at once and the skip box shows it. Hidden or closed, it is closed (CloseTraceLog) and the two
// process-wide switches go off; they come back from the boxes at the next show. Minimising leaves
// it open. The window never keeps a program running: closing the last other window ends it.
//
// Lines are shown as they arrive, gathered into one append per pass of the event loop, so a burst
// of statements does not redraw the list once per line. "Sterg" empties both lists, "Salvez" writes
// both to a file the user names (replaced whole or not at all), "Iesire" (and Esc) closes.
class TKeldTraceWindow : public TKeldTitleForm {
    Q_OBJECT

public:
    explicit TKeldTraceWindow(QWidget* parent = nullptr);
    ~TKeldTraceWindow() override;

    TKeldTraceLog* Log() const { return m_log; }

    // Checks "Debug" from code and switches DebugTraceEnabled on with it (the start-up's switch).
    void ForceDebug();
    // Makes the window's log the trace window's, as a show does; a program that wants the lines
    // of what runs before the window is shown opens it first.
    void OpenLog();

    // Shows the lines received since the last pass at once.
    void FlushLines();
    // The lists as shown.
    QString ShownLines() const;
    QString ShownDeniedLines() const;

    // Writes the main list, then, when there are any, "Acces respins" and the denied lines, one
    // line of text each (UTF-8, line feeds), replacing `path` whole. Throws EFCreateError.
    void SaveToFile(const QString& path);
    // The file text SaveToFile writes.
    QString FileText() const;

    TKeldCustomCheckBox* DebugBox() const { return m_debug; }
    TKeldCustomCheckBox* SqlBox() const { return m_sql; }
    TKeldCustomCheckBox* BeepBox() const { return m_beep; }
    TKeldCustomCheckBox* NoMsgBox() const { return m_noMsg; }
    TKeldCustomCheckBox* SkipBox() const { return m_skip; }
    TKeldGlassButton* ClearButton() const { return m_clear; }
    TKeldGlassButton* SaveButton() const { return m_save; }
    TKeldGlassButton* CloseButton() const { return m_close; }

public slots:
    // Asks for a file name and saves the lists there (SaveToFile); nothing when the user cancels.
    void BSaveClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void bindBoxes();
    // The log's boxes and skip switch as the check boxes show them, and back.
    void showSwitches();
    void lineArrived(const QString& line);
    void deniedLineArrived(const QString& line);
    void listsCleared();
    void closeLog();

    TKeldTraceLog* m_log = nullptr;
    QPlainTextEdit* m_lines = nullptr;
    QPlainTextEdit* m_deniedLines = nullptr;
    QLabel* m_deniedTitle = nullptr;
    TKeldCustomCheckBox* m_debug = nullptr;
    TKeldCustomCheckBox* m_sql = nullptr;
    TKeldCustomCheckBox* m_beep = nullptr;
    TKeldCustomCheckBox* m_noMsg = nullptr;
    TKeldCustomCheckBox* m_skip = nullptr;
    TKeldGlassButton* m_clear = nullptr;
    TKeldGlassButton* m_save = nullptr;
    TKeldGlassButton* m_close = nullptr;
    // Lines received and not yet shown, and the pass of the event loop that shows them.
    QStringList m_pendingLines;
    QStringList m_pendingDenied;
    QTimer m_flush;
    // "Debug" was checked by ForceDebug and has not been unchecked since.
    bool m_debugForced = false;
};
