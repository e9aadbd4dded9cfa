/*
 * Builds a form's system menu, with actions that act on the form's window and whose enabled states
 * are set again just before each showing.
 */
#include "KeldSystemMenu.h"

#include <QMenu>
#include <QWidget>
#include <QWindow>

QMenu* CreateSystemMenu(QWidget* form) {
    auto* menu = new QMenu(form);
    menu->setObjectName(QStringLiteral("SystemMenu"));
    QAction* restore =
        menu->addAction(QStringLiteral("&Restaureaza"), form, [form] { form->showNormal(); });
    menu->addAction(QStringLiteral("&Muta"), form, [form] {
        if (QWindow* window = form->windowHandle())
            window->startSystemMove();
    });
    QAction* size = menu->addAction(QStringLiteral("&Dimensioneaza"), form, [form] {
        if (QWindow* window = form->windowHandle())
            window->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
    });
    menu->addAction(QStringLiteral("Mi&nimizeaza"), form, [form] { form->showMinimized(); });
    QAction* maximize =
        menu->addAction(QStringLiteral("Ma&ximizeaza"), form, [form] { form->showMaximized(); });
    menu->addSeparator();
    // Close has no slot and stays disabled.
    QAction* close = menu->addAction(QStringLiteral("&Inchide    ALT+F4"));
    close->setEnabled(false);
    // The states are recomputed each time the menu opens. A maximised resizable window gets
    // restore on and size and maximise off. A window whose minimum size equals its maximum size
    // never gets size or maximise.
    QObject::connect(menu, &QMenu::aboutToShow, form, [form, restore, size, maximize] {
        const bool normal = !(form->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
        const bool resizable = form->minimumSize() != form->maximumSize();
        restore->setEnabled(!normal);
        size->setEnabled(normal && resizable);
        maximize->setEnabled(!(form->windowState() & Qt::WindowMaximized) && resizable);
    });
    return menu;
}
