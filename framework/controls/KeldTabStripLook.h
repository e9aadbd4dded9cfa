#pragma once

#include <QList>
#include <QRect>
#include <QString>

// What the tab control shows of one tab: where it is (tab bar coordinates), its caption and the
// state it is drawn in.
struct TKeldTabLook {
    QRect Rect;
    QString Caption;
    bool Enabled = true;
    bool Hot = false;
    bool Active = false;
};

// The tab strip as the control paints it. Tabs at the bottom, left or right are left to the
// toolkit: OwnerDrawn is false and Tabs is empty.
struct TKeldTabStripLook {
    bool OwnerDrawn = false;
    int TabWidth = 0;
    int TabHeight = 0;
    QList<TKeldTabLook> Tabs;
};
