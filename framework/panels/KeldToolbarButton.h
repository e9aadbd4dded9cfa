#pragma once

class QAbstractButton;
class QWidget;

// Makes the fold button of a foldable tool bar, a child of `bar`. The bar sets the button's look
// through its properties "Glyph" (QImage), "NumGlyphs" and "Tag" and its tool tip, size and focus
// policy, so any framework button serves.
QAbstractButton* CreateToolbarButton(QWidget* bar);
