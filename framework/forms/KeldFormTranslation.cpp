/*
 * Collects, for each component of a form, the texts that translation may replace, each with a key,
 * a kind, the text shown now and an Apply closure that writes a new text back.
 * TranslateComponentTexts reads a translation for each text, applies it and records the text it
 * replaced on the form. TranslationTargetAt walks up from a pressed widget to the first one that
 * has texts. Both depend on ComponentTexts, so a class it yields nothing for can be neither
 * translated nor picked.
 */
#include "KeldFormTranslation.h"

#include "KeldCustomRadioGroup.h"
#include "KeldForms.h"
#include "KeldPersistentIntf.h"
#include "KeldTabSheet.h"
#include "KeldTitleBar.h"
#include "KeldTitleForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <algorithm>

namespace {
const QString lineBreak = QStringLiteral("\r\n");
const QString recordMark = QStringLiteral("[SHOWRECORD]");

QStringList linesOf(const QString& text) {
    // Any break style splits, so a list edited with LF alone still matches. "a\r\nb\nc" gives
    // three lines. "a\r\n" gives two, the second empty, so a trailing break changes the count.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return text.split(breaks);
}

// A list text whose Apply takes only as many lines as the list has.
TKeldComponentText listText(const QString& key, const QStringList& items,
                            std::function<void(const QStringList&)> setItems) {
    // The count is taken when the texts are collected, not when Apply runs.
    const qsizetype count = items.size();
    return {key, 3, items.join(lineBreak), true,
            [count, setItems = std::move(setItems)](const QString& text) {
                const QStringList lines = linesOf(text);
                // A three-item combo given "Da\r\nNu" has two lines, so the list is refused. The
                // false result also keeps TranslateComponentTexts from recording a designed text.
                if (lines.size() != count)
                    return false;
                setItems(lines);
                return true;
            }};
}

// A text kept in a property of the object: the most derived class's property, so that a button
// whose caption is its own "text" property is reached.
TKeldComponentText propertyText(QObject* object, const QString& key, int kind, const char* name) {
    // The closure keeps the raw object pointer, so Apply must only run while the object lives.
    return {key, kind, object->property(name).toString(), false,
            [object, name](const QString& text) {
                object->setProperty(name, text);
                return true;
            }};
}

QStringList comboItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

void addTableTitles(QTableWidget* table, const QString& name, QList<TKeldComponentText>& texts) {
    for (int column = 0; column < table->columnCount(); ++column) {
        QTableWidgetItem* item = table->horizontalHeaderItem(column);
        // A column without a header item has no title to translate and is skipped.
        if (!item)
            continue;
        // For example, a header "Nume" with no Qt::UserRole data on a table named "grid" gives the
        // key "grid.Title.Nume".
        QString columnName = item->data(Qt::UserRole).toString();
        if (columnName.isEmpty())
            columnName = item->text();
        texts.append({name + QStringLiteral(".Title.") + columnName, 1, item->text(), false,
                      [item](const QString& text) {
                          item->setText(text);
                          return true;
                      }});
    }
}

bool isUnnamed(const QObject* object) {
    // Qt names its own internal child objects with the "qt_" prefix, so these are left out along
    // with nameless ones.
    return object->objectName().isEmpty() || object->objectName().startsWith(QLatin1String("qt_"));
}
} // namespace

QList<TKeldComponentText> ComponentTexts(QObject* component, TKeldForm& form) {
    QList<TKeldComponentText> texts;
    const QString name = component->objectName();
    // The form is tested before the name check, so its caption is offered even when the form has
    // no name.
    if (component == &form) {
        texts.append(propertyText(&form, name, 1, "windowTitle"));
        return texts;
    }
    if (isUnnamed(component) || component->inherits("TKeldGroupButton"))
        return texts;
    // The first matching cast wins, so a check box is handled as a button and never reaches a
    // later branch.
    if (auto* combo = qobject_cast<QComboBox*>(component)) {
        const QStringList items = comboItems(combo);
        const bool recordList = std::any_of(items.begin(), items.end(), [](const QString& item) {
            return item.contains(recordMark);
        });
        // A combo whose items hold the record mark keeps its list, but an editable one still
        // offers its text below.
        if (!recordList) {
            texts.append(listText(name + QStringLiteral(".PickList"), items,
                                  [combo](const QStringList& lines) {
                                      for (int i = 0; i < lines.size(); ++i)
                                          combo->setItemText(i, lines[i]);
                                  }));
        }
        // The edit text uses the bare name while the list uses ".PickList", so the two kind-3 keys
        // never collide.
        if (combo->isEditable())
            texts.append(propertyText(combo, name, 3, "currentText"));
    } else if (auto* group = qobject_cast<TKeldCustomRadioGroup*>(component)) {
        texts.append(listText(name, group->Items(),
                              [group](const QStringList& lines) { group->setItems(lines); }));
    } else if (auto* bar = qobject_cast<TKeldTitleBar*>(component)) {
        auto* titled = qobject_cast<TKeldTitleForm*>(&form);
        // The form's own bar targets the form's windowTitle, which is the same key and kind as the
        // form's caption entry.
        if (titled && titled->TitleBar() == bar)
            texts.append(propertyText(&form, form.objectName(), 1, "windowTitle"));
        else
            texts.append(propertyText(bar, form.objectName(), 1, "Caption"));
    } else if (qobject_cast<QLabel*>(component)) {
        texts.append(propertyText(component, name, 1, "text"));
    } else if (auto* button = qobject_cast<QAbstractButton*>(component)) {
        texts.append(propertyText(button, name, 1, "text"));
        // Check boxes and radio buttons offer no hint.
        if (!qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button))
            texts.append(propertyText(button, name, 2, "toolTip"));
    } else if (qobject_cast<TKeldTabSheet*>(component)) {
        texts.append(propertyText(component, name, 1, "Caption"));
    } else if (qobject_cast<QGroupBox*>(component)) {
        texts.append(propertyText(component, name, 1, "title"));
    } else if (qobject_cast<QMenu*>(component)) {
        texts.append(propertyText(component, name, 1, "title"));
    } else if (qobject_cast<QAction*>(component)) {
        texts.append(propertyText(component, name, 1, "text"));
    } else if (auto* table = qobject_cast<QTableWidget*>(component)) {
        addTableTitles(table, name, texts);
    } else if (component->isWidgetType() &&
               component->metaObject()->indexOfProperty("Caption") >= 0) {
        texts.append(propertyText(component, name, 1, "Caption"));
    }
    return texts;
}

void TranslateComponentTexts(QObject* component, TKeldForm& form, IKeldReader& reader) {
    for (const TKeldComponentText& text : ComponentTexts(component, form)) {
        QString translated;
        reader.ReadValue(text.Key, text.Kind, translated, text.Text);
        // An unchanged text is neither applied nor recorded, and a refused list leaves
        // DesignedTexts as it was.
        if (translated == text.Text || !text.Apply(translated))
            continue;
        // A text translated again keeps the designed text it had first.
        const std::pair<QString, int> key{text.Key, text.Kind};
        // Suppose "Save" is translated to "Salveaza", and a later pass changes it again. The
        // second pass finds the key already stored, so "Save" is kept.
        if (!form.DesignedTexts.contains(key))
            form.DesignedTexts.insert(key, text.Text);
    }
}

QObject* TranslationTargetAt(QWidget* target, TKeldForm& form, const QPoint& screenPos) {
    // A press outside the form's descendants picks nothing.
    if (!target || !form.isAncestorOf(target))
        return nullptr;
    // The walk stops below the form, so the form itself is never returned.
    for (QWidget* widget = target; widget && widget != &form; widget = widget->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            auto* control = qobject_cast<QTabWidget*>(tabs->parentWidget());
            const int index = tabs->tabAt(tabs->mapFromGlobal(screenPos));
            // The press is mapped to a tab index and the matching page is returned. If the press
            // falls between tabs, or the bar's parent is not a QTabWidget, the walk goes on
            // upward.
            if (control && index >= 0)
                return control->widget(index);
            continue;
        }
        // The same exclusions as ComponentTexts apply, plus the widget must yield at least one
        // text. Its closures are built here only to be counted.
        if (!isUnnamed(widget) && !widget->inherits("TKeldGroupButton") &&
            !ComponentTexts(widget, form).isEmpty())
            return widget;
    }
    return nullptr;
}
