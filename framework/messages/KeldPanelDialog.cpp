/*
 * Builds a message form around a caller's panel: a title bar styled from the active window or the
 * current design profile, the panel centred in a padded area, and a bottom bar with one button per
 * kind in the set, placed left to right in TMsgDlgBtn order. Each button carries its kind's modal
 * result and is connected to the form, so a click ends ShowModal with that result. The form is
 * returned centred on its screen and is not shown here.
 */
#include "KeldPanelDialog.h"

#include "KeldColoredMessageForm.h"
#include "KeldDesignObj.h"
#include "KeldNiceButton.h"
#include "KeldTitleBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int minimumWidth = 600;
constexpr int bottomBarHeight = 40;
constexpr int buttonHeight = 35;
constexpr int widthPerButton = 120;
constexpr int buttonMargin = 10;
constexpr int plainTitleTag = 1234;

// For "&Renunt" this gives "BtnRenunt" and for "Toate=NU" it gives "BtnToate=NU"; only "&" and
// spaces are removed.
QString buttonName(const QString& caption) {
    QString name = caption;
    name.remove(QLatin1Char('&'));
    name.remove(QLatin1Char(' '));
    return QStringLiteral("Btn") + name;
}

const TDesignObj* currentProfile() {
    return DesignObjs[mDate].get();
}

void styleTitleBar(TKeldTitleBar* bar) {
    bar->setIconStyle(TKeldTitleBar::isVert);
    // When the active window has Tag 1234, the bar is plain white with black text and the profile
    // is not consulted.
    const QWidget* active = QApplication::activeWindow();
    if (active && active->property("Tag").toInt() == plainTitleTag) {
        bar->setStartColor(clWhite);
        bar->setEndColor(clWhite);
        bar->setTitleColor(clBlack);
        return;
    }
    if (const TDesignObj* profile = currentProfile()) {
        bar->setStartColor(profile->ViewColor);
        bar->setEndColor(profile->ViewColor);
        bar->setTitleColor(profile->VTitleFontColor);
        QFont font = bar->font();
        if (!profile->VTitleFontName.isEmpty())
            font.setFamily(profile->VTitleFontName);
        if (profile->VTitleFontSIZE > 0)
            font.setPointSize(profile->VTitleFontSIZE);
        // Only a VTitleFontBold of exactly 1 makes the title bold; an empty font name or a size of
        // 0 or less keeps the bar's own font.
        font.setBold(profile->VTitleFontBold == 1);
        bar->setFont(font);
    }
}
} // namespace

TKeldMessageForm* KeldPanelDialog(const QString& Caption, QWidget* Panel, TMsgDlgButtons Buttons,
                                  int DefaultButton) {
    auto* form = new TKeldMessageForm;
    form->setObjectName(QStringLiteral("MsgDialog"));
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    // A logical DPI of 120 gets 15-pixel text; any other DPI gets 11.
    font.setPixelSize(form->logicalDpiY() == 120 ? 15 : 11);
    form->setFont(font);
    form->setMinimumWidth(minimumWidth);
    form->setColor(clBlack);
    form->setSizeable(false);
    form->setWindowTitle(Caption);

    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TKeldTitleBar* title = form->TitleBar();
    styleTitleBar(title);
    title->setCaption(Caption);
    layout->addWidget(title);

    auto* client = new QWidget(form);
    client->setObjectName(QStringLiteral("ClientPanel"));
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    layout->addWidget(client, 1);

    auto* message = new QWidget(client);
    message->setObjectName(QStringLiteral("Panel"));
    auto* messageLayout = new QHBoxLayout(message);
    messageLayout->setContentsMargins(buttonMargin, buttonMargin, buttonMargin, buttonMargin);
    // A null Panel leaves the area empty; otherwise the panel is re-parented into it.
    if (Panel) {
        Panel->setParent(message);
        messageLayout->addWidget(Panel, 0, Qt::AlignCenter);
    }
    clientLayout->addWidget(message, 1);
    form->MsgPanel = message;

    auto* bottom = new TKeldTitleBar(client);
    bottom->setObjectName(QStringLiteral("BottomBar"));
    bottom->setFixedHeight(bottomBarHeight);
    styleTitleBar(bottom);
    clientLayout->addWidget(bottom);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QWidget(bottom);
    buttons->setObjectName(QStringLiteral("BtnPanel"));
    // The button panel is sized for exactly the buttons in the set: three buttons give 3 * 120 + 2
    // * 10 = 380 pixels.
    buttons->setFixedSize(Buttons.Count() * widthPerButton + 2 * buttonMargin, bottomBarHeight);
    bottomLayout->addWidget(buttons, 0, Qt::AlignCenter);
    form->BtnPanel = buttons;

    // Computed once, so that only the cancelling button gets setCancel; -1 matches no index.
    const int cancelling = MsgCancellingButton(Buttons);
    int x = buttonMargin;
    for (int index = 0; index < MsgDlgBtnCount; ++index) {
        const auto kind = TMsgDlgBtn(index);
        if (!Buttons.Has(kind))
            continue;
        auto* button = new TKeldNiceButton(buttons, MsgButtonKind(kind));
        button->setCaption(MsgButtonCaption(kind));
        button->setObjectName(buttonName(button->Caption()));
        button->setModalResult(MsgButtonModalResult(kind));
        button->setCancel(index == cancelling);
        // DefaultButton is compared with the kind's index, so a value whose kind is not in the set
        // makes no button the default.
        button->setDefault(index == DefaultButton);
        // Each button fills its 120-pixel slot less 5 pixels on each side and is centred
        // vertically: (40 - 35) / 2 = 2 pixels from the top.
        button->setGeometry(x + 5, (bottomBarHeight - buttonHeight) / 2, widthPerButton - 10,
                            buttonHeight);
        form->ConnectModalButton(button);
        x += widthPerButton;
    }
    form->adjustSize();
    // The form is centred on its screen's available area only after adjustSize has fixed its size.
    const QRect screen = form->screen()->availableGeometry();
    form->move(screen.x() + (screen.width() - form->width()) / 2,
               screen.y() + (screen.height() - form->height()) / 2);
    return form;
}
