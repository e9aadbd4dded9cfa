#include "KeldTabCtrl32.h"

#include "KeldPropertyChange.h"
#include "KeldTabSheet.h"

#include <QEvent>
#include <QTabBar>

namespace {
// A tab bar whose tabs take the control's designed size; 0 keeps the size of the caption.
class KeldTabBar : public QTabBar {
public:
    explicit KeldTabBar(const TKeldTabCtrl32* control)
        : m_control(control) {}

    // The bar keeps its tab sizes until something it watches changes, such as its font: a new
    // designed size has to lay the tabs out again the same way.
    void relayoutTabs() {
        QEvent sizesChanged(QEvent::FontChange);
        changeEvent(&sizesChanged);
    }

protected:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        if (m_control->TabWidth() > 0)
            size.setWidth(m_control->TabWidth());
        if (m_control->TabHeight() > 0)
            size.setHeight(m_control->TabHeight());
        return size;
    }

private:
    const TKeldTabCtrl32* m_control;
};

void relayoutTabs(QTabBar* bar) {
    if (auto* keldBar = dynamic_cast<KeldTabBar*>(bar))
        keldBar->relayoutTabs();
}
} // namespace

TKeldTabCtrl32::TKeldTabCtrl32(QWidget* parent)
    : QTabWidget(parent) {
    setTabBar(new KeldTabBar(this));
    setDocumentMode(true);
    applyColors();
}

TKeldTabSheet* TKeldTabCtrl32::ActivePage() const {
    return qobject_cast<TKeldTabSheet*>(currentWidget());
}

void TKeldTabCtrl32::setActivePage(TKeldTabSheet* page) {
    setCurrentWidget(page);
}

void TKeldTabCtrl32::setMisterColor(TColor color) {
    if (!ChangeValue(m_misterColor, color))
        return;
    applyColors();
    emit misterColorChanged(color);
}

void TKeldTabCtrl32::setMiddleColor(TColor color) {
    if (!ChangeValue(m_middleColor, color))
        return;
    applyColors();
    emit middleColorChanged(color);
}

void TKeldTabCtrl32::setShortcutColor(TColor color) {
    ChangeProperty(this, m_shortcutColor, color, &TKeldTabCtrl32::shortcutColorChanged);
}

void TKeldTabCtrl32::setTabHeight(int height) {
    if (!ChangeValue(m_tabHeight, height))
        return;
    relayoutTabs(tabBar());
    emit tabHeightChanged(height);
}

void TKeldTabCtrl32::setTabWidth(int width) {
    if (!ChangeValue(m_tabWidth, width))
        return;
    relayoutTabs(tabBar());
    emit tabWidthChanged(width);
}

void TKeldTabCtrl32::setCustomTabWidth(int width) {
    ChangeProperty(this, m_customTabWidth, width, &TKeldTabCtrl32::customTabWidthChanged);
}

void TKeldTabCtrl32::setTabWSize(int size) {
    ChangeProperty(this, m_tabWSize, size, &TKeldTabCtrl32::tabWSizeChanged);
}

void TKeldTabCtrl32::setTabHSize(int size) {
    ChangeProperty(this, m_tabHSize, size, &TKeldTabCtrl32::tabHSizeChanged);
}

void TKeldTabCtrl32::setTitleFont(const QFont& font) {
    // The bar itself leaves its font alone when it is given the same one again.
    const QFont before = tabBar()->font();
    tabBar()->setFont(font);
    if (tabBar()->font() != before)
        emit titleFontChanged(tabBar()->font());
}

void TKeldTabCtrl32::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    if (auto* sheet = qobject_cast<TKeldTabSheet*>(widget(index))) {
        // A caption given before the sheet was added is kept as the sheet's title.
        if (tabText(index).isEmpty())
            setTabText(index, sheet->windowTitle());
        setTabEnabled(index, sheet->TabEnabled());
    }
    applyColors();
}

void TKeldTabCtrl32::applyColors() {
    QPalette strip = palette();
    strip.setColor(QPalette::Window, ToQColor(m_misterColor));
    setPalette(strip);
    setAutoFillBackground(true);
    for (int i = 0; i < count(); ++i) {
        QWidget* page = widget(i);
        QPalette pagePalette = page->palette();
        pagePalette.setColor(QPalette::Window, ToQColor(m_middleColor));
        page->setPalette(pagePalette);
        page->setAutoFillBackground(true);
    }
}
