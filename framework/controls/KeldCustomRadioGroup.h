#pragma once

#include "KeldGroupButton.h"

#include <QGroupBox>
#include <QList>
#include <QStringList>

// The framework's radio group: one TKeldGroupButton per item, arranged down the columns and
// filling the group exactly (rows = (count + Columns - 1) div Columns, cells of group width div
// Columns by group height div rows; items run down the first column, then the next). The group
// itself paints nothing: no frame and no caption. ItemIndex is the selected item, -1 for none.
//
// Events: OnModify may refuse any change a user makes (clicks, double clicks, Space, Backspace,
// arrows); OnClick follows a user's click that selected an item; AfterChange follows every change
// of ItemIndex, by the user or by code.
//
// The setters change nothing when given the current value.
class TKeldCustomRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(int Columns READ Columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(QString Caption READ title WRITE setTitle)

public:
    explicit TKeldCustomRadioGroup(QWidget* parent = nullptr);
    // Frees the buttons first.
    ~TKeldCustomRadioGroup() override;

    const QStringList& Items() const { return m_items; }
    // One button per item; a selected item beyond the new items moves to the last one.
    void setItems(const QStringList& items);
    // Clamped to -1 ... item count - 1.
    int ItemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);
    // Clamped to 1 ... 16.
    int Columns() const { return m_columns; }
    void setColumns(int columns);

    // The item buttons, in item order; named after the group and their position from 1.
    const QList<TKeldGroupButton*>& Buttons() const { return m_buttons; }

    // Asks OnModify whether the user may change the group now.
    virtual bool CanModify();
    // A user's click on an item button: selects its item, raises OnClick and records the
    // selection (not while the group checks its buttons itself).
    void ButtonClick(TKeldGroupButton* button);
    // Records the selection while RecorderOn is set and the group's form is ready
    // (RecorderFormReady): the line names the group, the selected item's text (else the caption,
    // else the hint) without "&" and "#", and the item index.
    void AddWiz();
    // After the form is built: with BiggerFonts an 8-point font becomes 9 points.
    Q_INVOKABLE void Loaded();

signals:
    void OnModify(QObject* Sender, bool& CanModify);
    // A user click selected an item.
    void OnClick(QObject* Sender);
    // ItemIndex changed, by the user or by code.
    void AfterChange(QObject* Sender);
    void itemsChanged(const QStringList& items);
    // Every change of ItemIndex, also when fewer items leave the selected one out (which is no
    // AfterChange).
    void itemIndexChanged(int index);
    void columnsChanged(int columns);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateButtons();
    void arrangeButtons();
    // A group with nothing selected is reached by the Tab key on its first button; otherwise on
    // the selected one, as the buttons keep it.
    void keepReachableByTab();

    QStringList m_items;
    QList<TKeldGroupButton*> m_buttons;
    int m_itemIndex = -1;
    int m_columns = 1;
    bool m_updating = false;
};
