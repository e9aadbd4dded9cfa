#pragma once

#include <QTabBar>

class TKeldTabCtrl32;

// The tab bar of TKeldTabCtrl32. Its tabs have the control's tab size and are painted by the
// control's PaintTab when they sit at the top; it tracks the tab under the mouse and hands every
// choice of a tab by mouse, arrow key or hot key to the control, which may refuse it. The mouse
// wheel changes no tab.
class KeldTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit KeldTabBar(TKeldTabCtrl32* control);

    // Lays the tabs out again after the control's tab size changed.
    void relayoutTabs();

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    TKeldTabCtrl32* m_control;
};
