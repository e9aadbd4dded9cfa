/*
 * Builds the message dialog in code once: a title strip, a left column with the kind's picture and
 * the "don't show again" check box, and a message column with a corner picture, a scrolling
 * word-wrapped label and one hidden button per button kind. The caller sets the fields and calls
 * SetButtons, SetTitle and SetCheckBoxVisible. Arrange runs on every show, fills texts and
 * pictures, then sizes and centres the form on its screen. An event filter on the children routes
 * Esc, Enter, Copy, right clicks and label clicks to the form's own handlers, and a timer can
 * close the form by itself.
 */
#include "KeldMessageForm.h"

#include "KeldActiveCheckBox.h"
#include "KeldButtonKindTables.h"
#include "KeldImageKinds.h"
#include "KeldImageSource.h"
#include "KeldMessageTexts.h"
#include "KeldMlText.h"
#include "KeldMovePanel.h"
#include "KeldNiceButton.h"
#include "KeldTextTables.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int cornerWidth = 90;
constexpr int cornerHeight = 44;
constexpr int checkBoxSize = 18;
constexpr int largePictureHeight = 64;
constexpr int buttonMargin = 15;
// Room the form needs besides its text: title strip, corner picture, button row, frame.
constexpr int formChrome =
    TMessageForm::TitleHeight + cornerHeight + TMessageForm::ButtonRowHeight + 2 + 16;

// Sets the window colour and switches on background filling, without which the colour would not be
// painted.
void fill(QWidget* widget, TColor color) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    widget->setPalette(palette);
}

void setTextColor(QWidget* widget, TColor color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    widget->setPalette(palette);
}

QFont tahoma(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QImage kindPicture(int kind) {
    if (!ImageSource)
        return {};
    // Kinds outside warning…confirmation fall back to the error picture.
    const auto type = kind >= mtWarning && kind <= mtConfirmation ? TMsgDlgType(kind) : mtError;
    TKeldPicture* picture = ImageSource->DlgImg()->DlgGetImage(type);
    return picture ? picture->Image() : QImage();
}
} // namespace

TMessageForm::TMessageForm(QWidget* parent)
    : TKeldModalForm(parent) {
    setObjectName(QStringLiteral("MessageForm"));
    // build() runs before Loaded(), so the widgets exist when Loaded() runs.
    build();
    Loaded();
    setVisibleTitleBar(false);
    setVisibleLabelInfo(false);
}

void TMessageForm::build() {
    setSizeable(false);
    setKeyPreview(true);
    setContentsMargins(1, 1, 1, 1);
    setBorderWidth(1);
    setColor(FormColor);
    setFont(tahoma(13, true));

    auto* formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);

    Ptitlu = new TKeldMovePanel(this);
    Ptitlu->setObjectName(QStringLiteral("Ptitlu"));
    Ptitlu->setFixedHeight(TitleHeight);
    fill(Ptitlu, TitleStripColor);
    auto* titleLayout = new QHBoxLayout(Ptitlu);
    titleLayout->setContentsMargins(0, 0, 8, 0);
    titleLayout->setSpacing(4);
    auto* panel3 = new QWidget(Ptitlu);
    panel3->setObjectName(QStringLiteral("Panel3"));
    panel3->setFixedWidth(28);
    titleLayout->addWidget(panel3);
    User = new QLabel(Ptitlu);
    User->setObjectName(QStringLiteral("User"));
    User->setFont(tahoma(17, true));
    setTextColor(User, UserColor);
    titleLayout->addWidget(User);
    Titlu = new QLabel(Ptitlu);
    Titlu->setObjectName(QStringLiteral("Titlu"));
    Titlu->setFont(tahoma(17, true));
    // The error colour is only a start value; Arrange sets the colour of the current kind.
    setTextColor(Titlu, TitleColor(mtError));
    titleLayout->addWidget(Titlu, 1);
    formLayout->addWidget(Ptitlu);

    PBaza = new QWidget(this);
    PBaza->setObjectName(QStringLiteral("PBaza"));
    fill(PBaza, BaseColor);
    auto* baseLayout = new QHBoxLayout(PBaza);
    baseLayout->setContentsMargins(4, 0, 0, 0);
    baseLayout->setSpacing(4);
    formLayout->addWidget(PBaza, 1);

    auto* leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(4);
    leftColumn->setContentsMargins(0, 4, 0, 6);
    leftColumn->addStretch(1);
    m_picture = new QLabel(PBaza);
    m_picture->setObjectName(QStringLiteral("iPicture"));
    leftColumn->addWidget(m_picture, 0, Qt::AlignLeft | Qt::AlignBottom);
    auto* checkRow = new QHBoxLayout;
    checkRow->setSpacing(2);
    CheckNuMaiAfisa = new TKeldActiveCheckBox(PBaza);
    CheckNuMaiAfisa->setObjectName(QStringLiteral("CheckNuMaiAfisa"));
    CheckNuMaiAfisa->setFixedSize(checkBoxSize, checkBoxSize);
    checkRow->addWidget(CheckNuMaiAfisa);
    LCheckNuMaiAfisa = new QLabel(PBaza);
    LCheckNuMaiAfisa->setObjectName(QStringLiteral("LCheckNuMaiAfisa"));
    LCheckNuMaiAfisa->setFont(tahoma(11, false));
    setTextColor(LCheckNuMaiAfisa, UserColor);
    checkRow->addWidget(LCheckNuMaiAfisa);
    checkRow->addStretch(1);
    leftColumn->addLayout(checkRow);
    baseLayout->addLayout(leftColumn);

    PMess = new QWidget(PBaza);
    PMess->setObjectName(QStringLiteral("PMess"));
    auto* messLayout = new QVBoxLayout(PMess);
    messLayout->setContentsMargins(0, 0, 0, 0);
    messLayout->setSpacing(0);
    m_corner = new QLabel(PMess);
    m_corner->setObjectName(QStringLiteral("ColtDS"));
    m_corner->setFixedHeight(cornerHeight);
    m_corner->setAlignment(Qt::AlignRight | Qt::AlignTop);
    messLayout->addWidget(m_corner);
    m_scroll = new QScrollArea(PMess);
    m_scroll->setObjectName(QStringLiteral("MsgScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    MsgLAbel = new QLabel;
    MsgLAbel->setObjectName(QStringLiteral("MsgLAbel"));
    MsgLAbel->setFont(tahoma(13, true));
    MsgLAbel->setWordWrap(true);
    MsgLAbel->setTextFormat(Qt::PlainText);
    MsgLAbel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MsgLAbel->setAutoFillBackground(false);
    setTextColor(MsgLAbel, UserColor);
    m_scroll->setWidget(MsgLAbel);
    messLayout->addWidget(m_scroll, 1);
    PButt = new QWidget(PMess);
    PButt->setObjectName(QStringLiteral("PButt"));
    PButt->setFixedHeight(ButtonRowHeight);
    fill(PButt, ButtonRowColor);
    auto* buttonLayout = new QHBoxLayout(PButt);
    buttonLayout->setContentsMargins(8, 0, buttonMargin, 0);
    buttonLayout->setSpacing(6);
    buttonLayout->addStretch(1);
    // One button per kind, all hidden; index i of m_buttonList holds button kind i, and SetButtons
    // later shows those requested.
    for (int index = 0; index < MsgDlgBtnCount; ++index) {
        const auto kind = TMsgDlgBtn(index);
        auto* button = new TKeldNiceButton(PButt, MsgButtonKind(kind));
        button->setObjectName(MsgButtonName(kind));
        button->setFixedWidth(ButtonWidth);
        button->setFixedHeight(30);
        button->hide();
        buttonLayout->addWidget(button);
        m_buttonList[index] = button;
        ConnectModalButton(button);
    }
    messLayout->addWidget(PButt);
    baseLayout->addWidget(PMess, 1);

    // Only the children existing at this point are filtered; eventFilter uses this to catch keys
    // and clicks meant for the form.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

TColor TMessageForm::TitleColor(int Kind) {
    // Warning, information and confirmation each have their own title colour; every other kind,
    // error included, takes the default.
    switch (Kind) {
    case mtWarning:
        return 50943;
    case mtInformation:
        return 8116518;
    case mtConfirmation:
        return 15976792;
    default:
        return 1921278;
    }
}

QString TMessageForm::UserCaption(const QString& Name) {
    if (Name.isEmpty())
        return {};
    // Example: "admin" gives "Admin!". The rest of the name is cut to 255 characters after the
    // first, and an empty name gives an empty caption.
    return Name.left(1).toUpper() + Name.mid(1, 255) + QLatin1Char('!');
}

QWidget* TMessageForm::TitleStrip() const {
    return Ptitlu;
}

void TMessageForm::SetButtons(TMsgDlgButtons Buttons, int DefaultButton) {
    m_buttons = Buttons;
    // m_default is cleared first, so a DefaultButton that is not shown leaves no default; Enter
    // then does nothing unless a button has focus.
    m_default = nullptr;
    const int cancelling = MsgCancellingButton(Buttons);
    for (int index = 0; index < MsgDlgBtnCount; ++index) {
        TKeldNiceButton* button = m_buttonList[index];
        const auto kind = TMsgDlgBtn(index);
        const bool shown = Buttons.Has(kind);
        button->setVisible(shown);
        button->setCaption(MsgButtonCaption(kind));
        button->setModalResult(MsgButtonModalResult(kind));
        // Only the index MsgCancellingButton returns is marked Cancel; a negative index marks
        // none.
        button->setCancel(index == cancelling);
        button->setDefault(shown && index == DefaultButton);
        if (shown && index == DefaultButton)
            m_default = button;
    }
    // Three or more buttons raise the minimum base width Arrange uses to 320, which is 322 with
    // the frame.
    if (Buttons.Count() >= 3)
        MinBaza = 320;
}

void TMessageForm::SetCheckBoxVisible(bool Visible, bool Enabled) {
    CheckNuMaiAfisa->setVisible(Visible);
    LCheckNuMaiAfisa->setVisible(Visible);
    // Visibility and enabling are set separately, so the box can be shown greyed out; the label
    // follows the box in both.
    CheckNuMaiAfisa->setEnabled(Enabled);
    LCheckNuMaiAfisa->setEnabled(Enabled);
}

bool TMessageForm::CheckBoxVisible() const {
    return CheckNuMaiAfisa->isVisibleTo(this);
}

bool TMessageForm::Remember() const {
    // A hidden box never remembers, whatever its checked state.
    return CheckNuMaiAfisa->isVisibleTo(this) && CheckNuMaiAfisa->Checked();
}

void TMessageForm::SetTitle(const QString& Title) {
    QString title = Title;
    // Backticks are removed. A title left empty takes the default title of Tip, so Tip must be set
    // before this call.
    title.remove(QLatin1Char('`'));
    if (title.isEmpty() && Tip >= 0 && Tip < int(DefaultTitles.size()))
        title = DefaultTitles[Tip];
    Titlu->setText(title);
    setWindowTitle(title);
}

QString TMessageForm::TitleText() const {
    return Titlu->text();
}

void TMessageForm::StartAutoClose(int periodMs) {
    if (!m_autoClose) {
        m_autoClose = new QTimer(this);
        connect(m_autoClose, &QTimer::timeout, this, [this] {
            // The form closes with Cancel on the second timeout, so the wait is two periods: a
            // 3000 ms period gives 6 s.
            if (++m_autoCloseTicks >= 2) {
                m_autoClose->stop();
                setModalResult(mrCancel);
            }
        });
    }
    // A new call restarts the count and the timer; the timer itself is made only once.
    m_autoCloseTicks = 0;
    m_autoClose->start(periodMs);
}

void TMessageForm::Cancel() {
    const int cancelling = MsgCancellingButton(m_buttons);
    // With a cancelling button, the result comes from that button's click; without one,
    // MsgEscapeResult picks the result.
    if (cancelling >= 0)
        m_buttonList[cancelling]->click();
    else
        setModalResult(MsgEscapeResult(m_buttons));
}

void TMessageForm::CopyMessage() {
    QApplication::clipboard()->setText(CurrentMess);
}

void TMessageForm::countClick() {
    // Every third click on the message, title or user name ends the form: Ignore with fewer than
    // two buttons, otherwise Cancel.
    if (++Clickuri < 3)
        return;
    Clickuri = 0;
    if (m_buttons.Count() < 2)
        setModalResult(mrIgnore);
    else
        Cancel();
}

void TMessageForm::Arrange() {
    // Runs on each show, so texts, pictures and size follow the fields set after construction.
    setTextColor(Titlu, TitleColor(Tip));
    User->setText(UserCaption(UserName));
    User->setVisible(!User->text().isEmpty());
    // The multilingual text is used when MLCtrl32 exists and the built-in text otherwise; a
    // leading space separates it from the box.
    LCheckNuMaiAfisa->setText(QLatin1Char(' ') +
                              (MLCtrl32 ? MLCtrl32->mlNuMaiAfisaAcestMesaj->Text()
                                        : QStringLiteral("nu mai afisa acest mesaj")));

    // Example: a 32-high picture is scaled up to 64 high, keeping its aspect ratio. A null picture
    // stays null and hides the picture label.
    const QImage picture = kindPicture(Tip);
    // The large picture is at least largePictureHeight high, whatever size the source draws.
    const QImage large = picture.isNull() || picture.height() >= largePictureHeight
                             ? picture
                             : picture.scaledToHeight(largePictureHeight, Qt::SmoothTransformation);
    m_picture->setPixmap(QPixmap::fromImage(large));
    m_picture->setVisible(!picture.isNull());
    // The corner copy fits inside 90×44 keeping the aspect ratio, so a 64×64 picture becomes
    // 44×44.
    const QImage corner = picture.isNull()
                              ? QImage()
                              : picture.scaled(cornerWidth, cornerHeight, Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation);
    m_corner->setPixmap(QPixmap::fromImage(corner));

    // The form's screen when known, else the primary screen; its available area bounds every size
    // below.
    const QRect screen =
        (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // The message keeps its line breaks as carriage returns; a label breaks lines only at line
    // feeds (it draws a lone CR as a blank), so the label and its measure get line feeds.
    QString lines = CurrentMess;
    lines.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    MsgLAbel->setText(lines);
    const QFontMetrics metrics(MsgLAbel->font());
    // The text is measured wrapped at half the screen width with no practical height limit, so
    // InfoSize is the text's natural size.
    const QRect measured =
        metrics.boundingRect(QRect(0, 0, screen.width() / 2, 100000), Qt::TextWordWrap, lines);
    InfoSize = QPoint(measured.width(), measured.height());

    // A shown picture adds its width plus 8.
    const int pictureWidth = large.isNull() ? 0 : large.width() + 8;
    const int minWidth = std::max(MinFormWidth, std::max(MinBaza, cornerWidth) + 2);
    const int maxWidth = std::min(MaxFormWidth, screen.width());
    // Example: 72 + 300 + 30 = 402, kept between minWidth and the smaller of MaxFormWidth and the
    // screen width. When the screen is narrower than minWidth, the minimum wins.
    const int width =
        std::clamp(pictureWidth + InfoSize.x() + 30, minWidth, std::max(minWidth, maxWidth));
    // The text scrolls when it needs more height than the screen leaves beside the title strip,
    // corner and button row, so the buttons always stay on the screen.
    const int textRoom = std::max(40, screen.height() - formChrome);
    // Example: a text 50 high asks for 58. A taller text is capped at textRoom, which is at least
    // 40, and the label then scrolls.
    const int textHeight = std::min(InfoSize.y() + 8, textRoom);
    m_scroll->setMinimumHeight(textHeight);
    // Capping the scroll area's maximum keeps the form from growing past the screen.
    m_scroll->setMaximumHeight(textRoom);
    const int height = std::clamp(formChrome + textHeight, MinFormHeight,
                                  std::max(MinFormHeight, screen.height()));
    // The minimum height is capped at the screen height, so a small screen can still hold the
    // form.
    setMinimumSize(minWidth, std::min(MinFormHeight, screen.height()));
    setMaximumSize(std::max(minWidth, maxWidth), screen.height());
    // Height is capped at the screen again before resizing, and the move then centres the form
    // using its actual size.
    resize(width, std::min(height, screen.height()));
    move(screen.x() + (screen.width() - this->width()) / 2,
         screen.y() + (screen.height() - this->height()) / 2);
}

void TMessageForm::showEvent(QShowEvent* event) {
    // Arrange runs before the base showEvent, so the form is already sized and placed when shown;
    // focus then goes to the default button.
    Arrange();
    TKeldModalForm::showEvent(event);
    if (m_default)
        m_default->setFocus();
}

void TMessageForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Cancel();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter clicks the focused visible button of this form, else the default button; the key
        // is consumed even when there is neither.
        auto* focused = qobject_cast<TKeldNiceButton*>(focusWidget());
        TKeldNiceButton* button =
            focused && focused->isVisible() && focused->window() == this ? focused : m_default;
        event->accept();
        if (button)
            button->click();
        return;
    }
    // Copy puts CurrentMess on the clipboard with its original line breaks, not the label's
    // converted text.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        CopyMessage();
        return;
    }
    TKeldModalForm::keyPressEvent(event);
}

void TMessageForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // A right click is consumed even when SkipRightClick stops the cancel.
        event->accept();
        if (!SkipRightClick)
            Cancel();
        return;
    }
    TKeldModalForm::mousePressEvent(event);
}

bool TMessageForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // These keys from any filtered child are handled by the form and stopped, so a child never
        // acts on them as well.
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter || key->matches(QKeySequence::Copy)) {
            keyPressEvent(key);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            if (!SkipRightClick)
                Cancel();
            return true;
        }
        if (press->button() == Qt::LeftButton) {
            // A left click on the label toggles the box like a click on the box, but only while
            // the box is enabled.
            if (watched == LCheckNuMaiAfisa) {
                if (CheckNuMaiAfisa->isEnabled())
                    CheckNuMaiAfisa->Toggle();
                return true;
            }
            if (watched == MsgLAbel || watched == Titlu || watched == User) {
                countClick();
                // Returning false lets the click also reach the widget after it is counted.
                return false;
            }
        }
    }
    // A double click on the message copies it instead of reaching the label.
    if (event->type() == QEvent::MouseButtonDblClick && watched == MsgLAbel) {
        CopyMessage();
        return true;
    }
    return TKeldModalForm::eventFilter(watched, event);
}

void TMessageForm::KMRightClick(QPoint screenPos) {
    static_cast<void>(screenPos);
    // The position is not used; a hidden form ignores the message.
    if (!SkipRightClick && isVisible())
        Cancel();
}
