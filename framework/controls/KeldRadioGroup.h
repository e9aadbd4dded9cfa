#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

// The framework's radio group: one radio button per item, arranged down the columns and filling
// the group; the group itself paints no frame and no caption. ItemIndex is the selected item,
// -1 for none.
//
// The setters change nothing when given the current value: no buttons are rebuilt or arranged and
// no signal is emitted.
class TKeldRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(int Columns READ Columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(QString Caption READ title WRITE setTitle)

public:
    explicit TKeldRadioGroup(QWidget* parent = nullptr);

    const QStringList& Items() const { return m_items; }
    void setItems(const QStringList& items);
    // Clamped to -1 ... item count - 1.
    int ItemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);
    // Clamped to 1 ... 16.
    int Columns() const { return m_columns; }
    void setColumns(int columns);

    // The item buttons, in item order; named after the group and their position from 1.
    const QList<QRadioButton*>& Buttons() const { return m_buttons; }

signals:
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
    void buttonClicked(QRadioButton* button);

    QStringList m_items;
    QList<QRadioButton*> m_buttons;
    int m_itemIndex = -1;
    int m_columns = 1;
    bool m_updating = false;
};
