#pragma once

#include <QList>
#include <QString>
#include <functional>

class IKeldReader;
class QObject;
class QPoint;
class QWidget;
class TKeldForm;

// One text of a component that translation can replace: the key and kind it is stored under in
// the form's translation file (1 caption, 2 hint, 3 text or item list), the text shown now, and
// how to show another. An item list is one text of lines joined with CR LF; Apply refuses (and
// changes nothing) a list with another number of lines, so a list that the program filled at run
// time keeps its items and its selected index keeps its meaning.
struct TKeldComponentText {
    QString Key;
    int Kind = 0;
    QString Text;
    bool IsList = false;
    std::function<bool(const QString&)> Apply;
};

// The translatable texts of `component` on `form`, by its class:
//   the form itself      its caption (key: the form's name, kind 1)
//   combo box            its item list (name + ".PickList", 3) unless an item holds
//                        "[SHOWRECORD]"; an editable one also its text (name, 3)
//   radio group          its item list (name, 3); its buttons have no texts of their own
//   check box, radio     caption (1)
//   title bar            the form's caption (the form's name, 1): a titled form's own bar shows
//                        the form's caption, any other bar its own
//   label                caption (1)
//   button               caption (1) and hint (2)
//   tab sheet            caption (1)
//   group box, a panel with a Caption property   caption (1)
//   menu, menu item, action                      caption (1)
//   table widget         column titles (name + ".Title." + the column's name: the header item's
//                        Qt::UserRole data, else its designed text; 1)
// Objects without a name (the parts widgets make for themselves) have none.
QList<TKeldComponentText> ComponentTexts(QObject* component, TKeldForm& form);

// Shows the translation of every text of `component` that `reader` holds. The text it replaces
// first is kept in the form's DesignedTexts.
void TranslateComponentTexts(QObject* component, TKeldForm& form, IKeldReader& reader);

// The component a press at `target` is about: the widget itself or the nearest named widget
// above it on the form (a radio group for its buttons, a combo box for its edit line, the tab
// sheet for its tab on the tab bar). Nullptr outside the form's components.
QObject* TranslationTargetAt(QWidget* target, TKeldForm& form, const QPoint& screenPos);

// The translation editor: set by the translation tools, called for a right press while
// TranslateOnClick is set, with the pressed component and its form.
inline std::function<void(QObject* component, TKeldForm& form)> TranslateOnClickEditor;
