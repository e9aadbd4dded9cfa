#include "KeldToolbarButton.h"

#include "KeldGlassButton.h"

QAbstractButton* CreateToolbarButton(QWidget* bar) {
    return new TKeldGlassButton(bar);
}
