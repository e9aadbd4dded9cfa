/*
 * Provides the tab bar of TKeldTabCtrl32 and reads everything back through m_control. Tab sizes
 * follow the control's TabWidth and TabHeight when they are positive. Painting goes to the
 * control's PaintTab when its strip look is owner-drawn. Left presses, arrow keys and caption hot
 * keys all choose tabs through selectByUser, and mouse movement sets the control's hot tab.
 */
#include "KeldTabBar.h"

#include "KeldTabCtrl32.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcutEvent>

KeldTabBar::KeldTabBar(TKeldTabCtrl32* control)
    : m_control(control) {
    setMouseTracking(true);
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
}

void KeldTabBar::relayoutTabs() {
    // The bar keeps its tab sizes until something it watches changes, such as its font.
    QEvent sizesChanged(QEvent::FontChange);
    // A made-up font-change event makes the toolkit drop its cached tab sizes, so the next layout
    // asks tabSizeHint again and new TabWidth or TabHeight values take effect.
    changeEvent(&sizesChanged);
    updateGeometry();
    update();
}

QSize KeldTabBar::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    if (m_control->TabWidth() > 0)
        size.setWidth(m_control->TabWidth());
    if (m_control->TabHeight() > 0)
        size.setHeight(m_control->TabHeight());
    return size;
}

QSize KeldTabBar::minimumTabSizeHint(int index) const {
    return tabSizeHint(index);
}

bool KeldTabBar::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        // A caption's hot key chooses its tab like a click does.
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        for (int i = 0; i < count(); ++i) {
            if (QKeySequence::mnemonic(tabText(i)) == shortcut->key()) {
                m_control->selectByUser(i);
                return true;
            }
        }
    }
    return QTabBar::event(event);
}

void KeldTabBar::paintEvent(QPaintEvent* event) {
    const TKeldTabStripLook look = m_control->TabStripLook();
    if (!look.OwnerDrawn) {
        QTabBar::paintEvent(event);
        return;
    }
    QPainter canvas(this);
    for (int i = 0; i < look.Tabs.size(); ++i) {
        const TKeldTabLook& tab = look.Tabs[i];
        // Only tabs whose rectangle meets the area being repainted are drawn; the list of tabs and
        // their flags come from the control, not from the bar.
        if (tab.Rect.intersects(event->rect()))
            m_control->PaintTab(canvas, i, tab.Enabled, tab.Hot, tab.Active);
    }
}

void KeldTabBar::mousePressEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || index < 0) {
        QTabBar::mousePressEvent(event);
        return;
    }
    // The live-translation mode would take a left press here; without it the press chooses.
    event->accept();
    m_control->selectByUser(index);
}

void KeldTabBar::mouseMoveEvent(QMouseEvent* event) {
    QTabBar::mouseMoveEvent(event);
    if (!m_control->isEnabled())
        return;
    const int index = tabAt(event->position().toPoint());
    // The tab that LastFocused returns is skipped, and moving off all tabs leaves the hot tab as
    // it was; only leaving the bar clears it.
    if (index >= 0 && index != m_control->LastFocused())
        m_control->setHotTab(index);
}

void KeldTabBar::leaveEvent(QEvent* event) {
    QTabBar::leaveEvent(event);
    m_control->setHotTab(-1);
}

void KeldTabBar::keyPressEvent(QKeyEvent* event) {
    const bool horizontal = shape() == RoundedNorth || shape() == RoundedSouth ||
                            shape() == TriangularNorth || shape() == TriangularSouth;
    const int back = horizontal ? Qt::Key_Left : Qt::Key_Up;
    const int forward = horizontal ? Qt::Key_Right : Qt::Key_Down;
    if (event->key() != back && event->key() != forward) {
        QTabBar::keyPressEvent(event);
        return;
    }
    // The neighbouring tab only: a tab that may not be chosen stops the move.
    const int index = currentIndex() + (event->key() == forward ? 1 : -1);
    if (index >= 0 && index < count())
        m_control->selectByUser(index);
    event->accept();
}

void KeldTabBar::wheelEvent(QWheelEvent* event) {
    // Ignoring the event passes it on to the parent, so the wheel never switches tabs.
    event->ignore();
}
