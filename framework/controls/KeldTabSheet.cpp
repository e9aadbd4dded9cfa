/*
 * A framework page that finds its TKeldTabCtrl32 by walking up its parents. It keeps its caption
 * in step with both the control's tab text and its own window title, mirrors TabEnabled into the
 * tab bar, and paints itself in its Color, which it also hands to its children through the
 * palette's Window role.
 */
#include "KeldTabSheet.h"

#include "KeldPropertyChange.h"
#include "KeldTabCtrl32.h"

#include <QPainter>
#include <QTabBar>

namespace {
// Controls on the page that have no colour of their own take the page's.
void passColorOn(QWidget* page, TColor color) {
    QPalette colors = page->palette();
    colors.setColor(QPalette::Window, ToQColor(color));
    page->setPalette(colors);
}
} // namespace

TKeldTabSheet::TKeldTabSheet(QWidget* parent)
    : QWidget(parent) {
    passColorOn(this, m_color);
}

TKeldTabCtrl32* TKeldTabSheet::pageControl() const {
    // The page sits inside the tab widget's page stack, so the search climbs past it; reaching
    // another QTabWidget ends the search, so a page nested in a foreign tab widget is not claimed.
    for (QObject* p = parent(); p; p = p->parent()) {
        if (auto* control = qobject_cast<TKeldTabCtrl32*>(p))
            return control;
        if (qobject_cast<QTabWidget*>(p))
            return nullptr;
    }
    return nullptr;
}

QString TKeldTabSheet::Caption() const {
    const TKeldTabCtrl32* control = pageControl();
    // indexOf takes a non-const widget, hence the cast.
    return control ? control->tabText(control->indexOf(const_cast<TKeldTabSheet*>(this)))
                   : windowTitle();
}

void TKeldTabSheet::setCaption(const QString& caption) {
    // The sheet keeps its caption as its title too, for when it leaves the control.
    const bool changed = caption != Caption();
    // The title is still set when only it differs; captionChanged is emitted only when the tab
    // text changed.
    if (!changed && caption == windowTitle())
        return;
    setWindowTitle(caption);
    if (TKeldTabCtrl32* control = pageControl())
        control->setTabText(control->indexOf(this), caption);
    if (changed)
        emit captionChanged(caption);
}

void TKeldTabSheet::setTabEnabled(bool enabled) {
    if (!ChangeValue(m_tabEnabled, enabled))
        return;
    if (TKeldTabCtrl32* control = pageControl()) {
        control->tabBar()->setTabEnabled(control->indexOf(this), enabled);
        control->update();
        control->tabBar()->update();
    }
    emit tabEnabledChanged(enabled);
}

void TKeldTabSheet::setColor(TColor color) {
    if (!ChangeValue(m_color, color))
        return;
    passColorOn(this, color);
    update();
    emit colorChanged(color);
}

void TKeldTabSheet::paintEvent(QPaintEvent* event) {
    // Outside a TKeldTabCtrl32 the default painting is kept.
    if (!pageControl()) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter canvas(this);
    canvas.fillRect(rect(), ToQColor(m_color));
}
