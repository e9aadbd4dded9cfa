/*
 * Implements the base form: it tracks the main form, collects buttons and controls at the first
 * show, makes the buttons follow the window being disabled or blocked, and handles colour, close
 * and keys. Botoane stores each button's own enabled state when the window is disabled and gives
 * it back on enabling. m_focusedButton is kept up to date from the application's focus changes so
 * that FocusButton can be refocused afterwards. PrimaData gates collection: GetButtons and
 * RefreshBotoane act only before the first show has run.
 */
#include "KeldForms.h"

#include "KeldAlignLayout.h"
#include "KeldApplication.h"
#include "KeldFormMessages.h"
#include "KeldFormShownLines.h"
#include "KeldPropertyChange.h"
#include "KeldRecorderSwitches.h"
#include "KeldSystemMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

namespace {
// A form loaded with formerGray is switched to formGray in Loaded.
constexpr TColor formerGray = 0x909090;
constexpr TColor formGray = 0x808080;

QPointer<TKeldForm>& mainForm() {
    // The QPointer clears itself when the main form is destroyed, so the next framework window
    // shown becomes main.
    static QPointer<TKeldForm> form;
    return form;
}
} // namespace

TKeldForm* TKeldForm::MainForm() {
    return mainForm().data();
}

void TKeldForm::showEvent(QShowEvent* event) {
    GetButtons();
    if (!mainForm() && isWindow())
        mainForm() = this;
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore after minimising, so
    // only shows the program makes write marks and lines.
    const bool shown = !event->spontaneous();
    if (shown && AutomationMode && TransparentColorValue != AutomationColorValue)
        AppendReadyMark(this);
    // The mask is rebuilt at every show, so it follows which controls are visible now.
    m_isTransparent = false;
    if (FTransparentMode)
        applyTransparentRegion();
    if (shown && !KL_SkipWiz)
        WriteFormShownLine(this);
}

void TKeldForm::applyTransparentRegion() {
    m_isTransparent = true;
    // Only the frame band plus each visible direct child is kept. For a 200x100 form with 4-pixel
    // margins and one 50x20 button, that is a 4-pixel ring and the button's rectangle.
    QRegion region = QRegion(rect()) - QRegion(contentsRect());
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(this) && !child->isWindow())
            region += child->geometry();
    }
    setMask(region);
}

void TKeldForm::GetButtons() {
    if (!PrimaData)
        return;
    // The search is recursive, so controls inside panels are collected as well.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control->inherits("TKeldTabCtrl32"))
            Taburi.append({control->objectName(), control});
        else if (control->inherits("TKeldDBGrid"))
            Griduri.append({control->objectName(), control});
        else if (auto* button = qobject_cast<QPushButton*>(control))
            Botoane->Add(button, button->isEnabledTo(this));
    }
    // Later calls return at once, so the first show is the only collection.
    PrimaData = false;
}

void TKeldForm::RefreshBotoane() {
    if (!PrimaData)
        return;
    Taburi.clear();
    Treeuri.clear();
    Griduri.clear();
    // A fresh list drops the old entries before collecting again.
    Botoane = std::make_unique<TKeldButtonList>();
    GetButtons();
}

void TKeldForm::EnableBotoane(bool Enabled) {
    if (SkipBotoane)
        return;
    for (int i = 0; i < Botoane->Count(); ++i) {
        if (QPushButton* button = Botoane->GetButton(i))
            button->setEnabled(Enabled);
    }
}

void TKeldForm::followWindowEnabling(bool enabled) {
    // This is cleared on every disable, so a button from an earlier disable is never refocused.
    if (!enabled)
        FocusButton = nullptr;
    if (Botoane->Count() == 0 || SkipBotoane)
        return;
    for (int i = 0; i < Botoane->Count(); ++i) {
        QPushButton* button = Botoane->GetButton(i);
        if (!button)
            continue;
        if (enabled) {
            button->setEnabled(Botoane->GetEnabled(i));
        } else {
            // isEnabledTo ignores the form's own state. Say A was disabled by the program and B
            // was enabled: a block stores false and true, and unblocking leaves A disabled and
            // enables B.
            Botoane->SetEnabled(i, button->isEnabledTo(this));
            if (button == m_focusedButton)
                FocusButton = button;
            button->setEnabled(false);
        }
        button->update();
    }
    // Focus goes back only if the button can still take it.
    if (enabled && FocusButton && FocusButton->isEnabled() && FocusButton->isVisible())
        FocusButton->setFocus();
}

void TKeldForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The base runs first, so isEnabled already gives the new state.
    if (event->type() == QEvent::EnabledChange)
        followWindowEnabling(isEnabled());
}

bool TKeldForm::event(QEvent* event) {
    // A modal window blocks the form without disabling it, so blocking is handled here separately.
    if (event->type() == QEvent::WindowBlocked)
        followWindowEnabling(false);
    else if (event->type() == QEvent::WindowUnblocked)
        followWindowEnabling(true);
    if (event->type() == KM_RIGHTCLICK) {
        KMRightClick(static_cast<TKeldRightClickEvent*>(event)->ScreenPos);
        return true;
    }
    // This is never reset, so it records only the first activation.
    if (event->type() == QEvent::WindowActivate && isVisible())
        Activated = true;
    return QWidget::event(event);
}

QWidget* TKeldForm::FirstControl(bool Appending) {
    static_cast<void>(Appending);
    return focusWidget();
}

QMenu* TKeldForm::SystemMenu() {
    // The menu's parent is the form, so it goes with the form.
    if (!m_systemMenu)
        m_systemMenu = CreateSystemMenu(this);
    return m_systemMenu;
}

TKeldForm::TKeldForm(QWidget* parent)
    : QWidget(parent, Qt::Window) {
    // Closing hides the form; only caFree deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    InstallRightClickRelay();
    m_focusTracking =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // Updates are skipped while the form is disabled, because disabling moves the focus
            // away and would otherwise overwrite the remembered button. Focus on a non-button or
            // another window gives nullptr.
            if (isEnabled())
                m_focusedButton =
                    now && now->window() == this ? qobject_cast<QPushButton*>(now) : nullptr;
        });
}

TKeldForm::~TKeldForm() {
    disconnect(m_focusTracking);
}

void TKeldForm::setColor(TColor color) {
    // A form starts with its colour only stored: the first setColor fills the background even
    // with that colour, and a system colour is looked up again each time it is set.
    const QColor shown = ToQColor(color);
    const bool changed = color != m_color;
    // On a first setColor(clBtnFace), changed is false but autoFillBackground is still off, so the
    // background is filled and no signal is sent.
    if (!changed && autoFillBackground() && palette().color(QPalette::Window) == shown)
        return;
    m_color = color;
    QPalette colors = palette();
    colors.setColor(QPalette::Window, shown);
    setPalette(colors);
    setAutoFillBackground(true);
    update();
    if (changed)
        emit colorChanged(color);
}

void TKeldForm::setBorderWidth(int width) {
    ChangeProperty(this, m_borderWidth, width, &TKeldForm::borderWidthChanged);
}

void TKeldForm::setKeyPreview(bool preview) {
    ChangeProperty(this, m_keyPreview, preview, &TKeldForm::keyPreviewChanged);
}

void TKeldForm::setSizeable(bool sizeable) {
    ChangeProperty(this, m_sizeable, sizeable, &TKeldForm::sizeableChanged);
}

void TKeldForm::setDynamicWidth(bool dynamic) {
    ChangeProperty(this, m_dynamicWidth, dynamic, &TKeldForm::dynamicWidthChanged);
}

void TKeldForm::setHelpContext(int context) {
    ChangeProperty(this, m_helpContext, context, &TKeldForm::helpContextChanged);
}

QSize TKeldForm::ClientSize() const {
    // For example, a 300x200 contents area with a border width of 5 gives 290x190.
    return contentsRect().size() - QSize(2 * m_borderWidth, 2 * m_borderWidth);
}

void TKeldForm::Loaded() {
    // The change comes before m_oldColor is taken, so OldColor reports formGray.
    if (m_color == formerGray)
        setColor(formGray);
    m_oldColor = m_color;
    for (QWidget* control : findChildren<QWidget*>()) {
        // Only a method with the exact signature Loaded() is found. It runs at once, before the
        // aligned layouts are placed.
        if (control->metaObject()->indexOfMethod("Loaded()") >= 0)
            QMetaObject::invokeMethod(control, "Loaded", Qt::DirectConnection);
    }
    ApplyAlignLayouts(this);
}

void TKeldForm::DoCreate() {
    TKeldApplication::RunHandler([this] { emit OnCreate(this); });
}

void TKeldForm::closeEvent(QCloseEvent* event) {
    // Ignored until the handler agrees. The handler may change the caHide default through its
    // reference argument.
    event->ignore();
    if (event->spontaneous())
        return;
    TCloseAction action = caHide;
    emit OnClose(this, action);
    if (action == caNone)
        return;
    if (action == caMinimize) {
        showMinimized();
        return;
    }
    // The event is also accepted, so the form is hidden now and deleted later.
    if (action == caFree)
        deleteLater();
    event->accept();
}

void TKeldForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::AltModifier) {
        event->accept();
        SystemMenu()->popup(mapToGlobal(contentsRect().topLeft()));
        return;
    }
    // Only Esc with no modifiers looks for a cancel button; any other key goes to the base
    // handler.
    QPushButton* button = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier
                              ? cancelButton()
                              : nullptr;
    if (!button) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    button->click();
}

QPushButton* TKeldForm::cancelButton() const {
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        // isEnabled is used, so a button disabled along with the window is not clicked. The first
        // match in child order wins.
        if (button->property("Cancel").toBool() && button->isVisibleTo(this) && button->isEnabled())
            return button;
    }
    return nullptr;
}
