/*
 * Makes the fold button as a touch button parented to the bar.
 */
#include "KeldToolbarButton.h"

#include "KeldTouchButton.h"

QAbstractButton* CreateToolbarButton(QWidget* bar) {
    return new TKeldTouchButton(bar);
}
