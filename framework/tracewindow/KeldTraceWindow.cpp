/*
 * Builds the trace window around its own log, mirrors the log's two lists into read-only text
 * views and ties the check boxes to the log's switches and to the process-wide SQL and Debug
 * flags. Lines reach the window through the log's signals, wait in two pending lists and are
 * appended by a zero-interval single-shot timer on the next pass of the event loop. Showing the
 * window, or OpenLog, makes its log current and restores the flags from the boxes. A
 * non-spontaneous hide or destruction closes the log, but only while this window's log is the
 * current one.
 */
#include "KeldTraceWindow.h"

#include "KeldAtomicFile.h"
#include "KeldColors.h"
#include "KeldCustomCheckBox.h"
#include "KeldGlassButton.h"
#include "KeldTitleBar.h"
#include "KeldTraceLog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHideEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>

namespace {
const QString windowCaption = QStringLiteral("Stiva de mesaje");
const QString deniedCaption = QStringLiteral("Acces respins");

// The designed size and the heights of the parts the lists share it with.
constexpr int designedWidth = 640;
constexpr int designedHeight = 480;
constexpr int titleHeight = 24;
constexpr int commandsHeight = 34;
constexpr int deniedHeight = 120;
constexpr int deniedTitleHeight = 18;
constexpr int buttonWidth = 84;
constexpr int boxWidth = 64;

// A line as the lists show it and the file holds it: a message's CR LF and lone CR are line
// breaks there.
QString asText(const QString& line) {
    QString text = line;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Read-only and unwrapped, in the system's fixed-pitch font, so that aligned columns in the trace
// lines stay aligned.
QPlainTextEdit* makeList(QWidget* parent, const QString& name) {
    auto* list = new QPlainTextEdit(parent);
    list->setObjectName(name);
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setProperty("Align", QStringLiteral("alClient"));
    return list;
}

TKeldCustomCheckBox* makeBox(QWidget* parent, const QString& caption, int index) {
    auto* box = new TKeldCustomCheckBox(parent);
    box->setObjectName(QStringLiteral("Cb") + caption);
    box->setText(caption);
    // Boxes sit left to right, 64 pixels apart from x = 8; index 4 ("Skip") spans 264 to 324.
    box->setGeometry(8 + index * boxWidth, 8, boxWidth - 4, 18);
    return box;
}

TKeldGlassButton* makeButton(QWidget* parent, TKeldButtonKind kind, const QString& name,
                             int index) {
    auto* button = new TKeldGlassButton(parent, kind);
    button->setObjectName(name);
    button->setProperty("Align", QStringLiteral("alRight"));
    button->setProperty("AlignWithMargins", true);
    // Buttons are placed from the right edge of the designed width: index 0 at x = 556, 1 at 472
    // and 2 at 388, each 84 wide.
    button->setGeometry(designedWidth - (index + 1) * buttonWidth, 0, buttonWidth, commandsHeight);
    return button;
}
} // namespace

TKeldTraceWindow::TKeldTraceWindow(QWidget* parent)
    : TKeldTitleForm(parent)
    , m_log(new TKeldTraceLog(this)) {
    buildControls();
    Loaded();
    bindBoxes();
    // A zero-interval single-shot timer fires once on the next pass of the event loop; restarting
    // it while it is pending only re-arms it, so a burst of lines gives one flush.
    m_flush.setSingleShot(true);
    m_flush.setInterval(0);
    connect(&m_flush, &QTimer::timeout, this, &TKeldTraceWindow::FlushLines);
    connect(m_log, &TKeldTraceLog::lineAdded, this, &TKeldTraceWindow::lineArrived);
    connect(m_log, &TKeldTraceLog::deniedLineAdded, this, &TKeldTraceWindow::deniedLineArrived);
    connect(m_log, &TKeldTraceLog::cleared, this, &TKeldTraceWindow::listsCleared);
    connect(m_clear, &QPushButton::clicked, m_log, &TKeldTraceLog::Clear);
    connect(m_save, &QPushButton::clicked, this, &TKeldTraceWindow::BSaveClick);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    m_log->SoundBeep = [] { QApplication::beep(); };
    setAttribute(Qt::WA_QuitOnClose, false);
    DoCreate();
}

TKeldTraceWindow::~TKeldTraceWindow() {
    // The log would close itself in its own destructor as well, but only the window also clears
    // the SQL and Debug flags.
    closeLog();
}

void TKeldTraceWindow::buildControls() {
    setObjectName(QStringLiteral("FrmStivaMesaje"));
    setWindowTitle(windowCaption);
    resize(designedWidth, designedHeight);
    // Narrower, the buttons would cover the check boxes.
    setMinimumSize(designedWidth, designedHeight / 2);
    setBorderWidth(3);
    // The framework's window colour, with the captions on it in white, as KEPParams shows them.
    setColor(clOther);
    QPalette captions = palette();
    // Only the two panels get this palette, so only their captions and labels turn white.
    captions.setColor(QPalette::WindowText, ToQColor(clWhite));

    auto* bar = new TKeldTitleBar(this);
    bar->setObjectName(QStringLiteral("KeldTitleBar1"));
    bar->setProperty("Align", QStringLiteral("alTop"));
    bar->setGeometry(0, 0, designedWidth, titleHeight);
    bar->setCaption(windowCaption);

    auto* commands = new QWidget(this);
    commands->setObjectName(QStringLiteral("PanelComenzi"));
    commands->setProperty("Align", QStringLiteral("alTop"));
    commands->setGeometry(0, titleHeight, designedWidth, commandsHeight);
    commands->setPalette(captions);
    m_debug = makeBox(commands, QStringLiteral("Debug"), 0);
    m_sql = makeBox(commands, QStringLiteral("SQL"), 1);
    m_beep = makeBox(commands, QStringLiteral("Beep"), 2);
    m_noMsg = makeBox(commands, QStringLiteral("NoMsg"), 3);
    m_skip = makeBox(commands, QStringLiteral("Skip"), 4);
    m_close = makeButton(commands, mkClose, QStringLiteral("BClose"), 0);
    m_close->setProperty("Cancel", true);
    m_save = makeButton(commands, mkSave, QStringLiteral("BSave"), 1);
    m_clear = makeButton(commands, mkDelete, QStringLiteral("BClear"), 2);

    m_lines = makeList(this, QStringLiteral("ListaMesaje"));
    // The main list takes what the title, the commands and the denied panel leave: 480 - 24 - 34 -
    // 120 = 302 pixels at the designed size.
    m_lines->setGeometry(0, titleHeight + commandsHeight, designedWidth,
                         designedHeight - titleHeight - commandsHeight - deniedHeight);

    auto* denied = new QWidget(this);
    denied->setObjectName(QStringLiteral("PanelRespins"));
    denied->setProperty("Align", QStringLiteral("alBottom"));
    denied->setGeometry(0, designedHeight - deniedHeight, designedWidth, deniedHeight);
    denied->setPalette(captions);
    m_deniedTitle = new QLabel(deniedCaption, denied);
    m_deniedTitle->setObjectName(QStringLiteral("LRespins"));
    m_deniedTitle->setProperty("Align", QStringLiteral("alTop"));
    m_deniedTitle->setGeometry(0, 0, designedWidth, deniedTitleHeight);
    m_deniedLines = makeList(denied, QStringLiteral("ListaRespins"));
    // The denied list gets the panel's height less its title: 120 - 18 = 102.
    m_deniedLines->setGeometry(0, deniedTitleHeight, designedWidth,
                               deniedHeight - deniedTitleHeight);
}

void TKeldTraceWindow::bindBoxes() {
    // Unchecking Debug ends the forced state, so only another ForceDebug can re-enable the
    // stopwatch lines; checking the box by hand changes only the log's switch.
    connect(m_debug, &QCheckBox::toggled, this, [this](bool on) {
        m_log->Debug = on;
        if (!on) {
            m_debugForced = false;
            // The flags are touched only while this window's log is current, so a hidden window's
            // boxes cannot switch tracing.
            if (TraceWindow == m_log)
                DebugTraceEnabled = false;
        }
    });
    connect(m_sql, &QCheckBox::toggled, this, [this](bool on) {
        m_log->SQL = on;
        if (TraceWindow == m_log)
            SQLTraceEnabled = on;
    });
    connect(m_beep, &QCheckBox::toggled, this, [this](bool on) { m_log->Beep = on; });
    connect(m_noMsg, &QCheckBox::toggled, this, [this](bool on) { m_log->NoMsg = on; });
    connect(m_skip, &QCheckBox::toggled, this, [this](bool on) { m_log->Skip = on; });
}

// Pushes the log's switches into the boxes on every open, so a Skip set by OpenTraceLog under the
// recorder shows as checked.
void TKeldTraceWindow::showSwitches() {
    m_debug->SetChecked(m_log->Debug);
    m_sql->SetChecked(m_log->SQL);
    m_beep->SetChecked(m_log->Beep);
    m_noMsg->SetChecked(m_log->NoMsg);
    m_skip->SetChecked(m_log->Skip);
}

void TKeldTraceWindow::ForceDebug() {
    m_debug->SetChecked(true);
    m_debugForced = true;
    if (TraceWindow == m_log)
        DebugTraceEnabled = true;
}

void TKeldTraceWindow::showEvent(QShowEvent* event) {
    TKeldTitleForm::showEvent(event);
    OpenLog();
}

void TKeldTraceWindow::OpenLog() {
    OpenTraceLog(m_log);
    SQLTraceEnabled = m_log->SQL;
    // Example: a Debug box checked by hand gives false here; only a ForceDebug that has not been
    // unchecked since gives true.
    DebugTraceEnabled = m_debugForced && m_log->Debug;
    showSwitches();
}

void TKeldTraceWindow::hideEvent(QHideEvent* event) {
    TKeldTitleForm::hideEvent(event);
    // A minimised window hears of a hide the window system made; it stays the trace window.
    if (!event->spontaneous())
        closeLog();
}

void TKeldTraceWindow::closeLog() {
    // When another log is current it is left open; closing it here would stop tracing that this
    // window does not own.
    if (TraceWindow != m_log)
        return;
    CloseTraceLog();
    SQLTraceEnabled = false;
    DebugTraceEnabled = false;
}

void TKeldTraceWindow::lineArrived(const QString& line) {
    // Each line is normalised on arrival and queued; restarting the timer defers the drawing to
    // the next pass.
    m_pendingLines.append(asText(line));
    m_flush.start();
}

void TKeldTraceWindow::deniedLineArrived(const QString& line) {
    m_pendingDenied.append(asText(line));
    m_flush.start();
}

void TKeldTraceWindow::FlushLines() {
    m_flush.stop();
    if (!m_pendingLines.isEmpty())
        m_lines->appendPlainText(m_pendingLines.join(u'\n'));
    if (!m_pendingDenied.isEmpty())
        m_deniedLines->appendPlainText(m_pendingDenied.join(u'\n'));
    m_pendingLines.clear();
    m_pendingDenied.clear();
}

void TKeldTraceWindow::listsCleared() {
    // Pending lines are dropped too, so lines added before Sterg do not reappear after it.
    m_pendingLines.clear();
    m_pendingDenied.clear();
    m_flush.stop();
    m_lines->clear();
    m_deniedLines->clear();
}

QString TKeldTraceWindow::ShownLines() const {
    return m_lines->toPlainText();
}

QString TKeldTraceWindow::ShownDeniedLines() const {
    return m_deniedLines->toPlainText();
}

// Built from the log's lists, not from the views, so lines still waiting for a flush are saved as
// well.
QString TKeldTraceWindow::FileText() const {
    QString text;
    for (const QString& line : m_log->Lines())
        text += asText(line) + u'\n';
    if (!m_log->DeniedLines().isEmpty()) {
        // Example: the line "x" and the denied line "d" give "x\n\nAcces respins\nd\n"; with no
        // denied lines the caption is left out.
        text += u'\n' + deniedCaption + u'\n';
        for (const QString& line : m_log->DeniedLines())
            text += asText(line) + u'\n';
    }
    return text;
}

void TKeldTraceWindow::SaveToFile(const QString& path) {
    WriteFileAtomically(path, FileText().toUtf8());
}

void TKeldTraceWindow::BSaveClick() {
    // The button's caption, without its "&" mnemonic mark, titles the dialog; Qt's own dialog is
    // used instead of the platform's.
    const QString path = QFileDialog::getSaveFileName(this, m_save->text().remove(u'&'), QString(),
                                                      QStringLiteral("Text (*.txt);;*"), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty())
        SaveToFile(path);
}
