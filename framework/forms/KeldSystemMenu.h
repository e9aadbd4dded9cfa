#pragma once

class QMenu;
class QWidget;

// The system menu of a framework form, in Romanian: restore, move, size, minimise, maximise and a
// greyed close (framework forms close through their own buttons). Alt+Space opens it. The menu
// belongs to `form`.
QMenu* CreateSystemMenu(QWidget* form);
