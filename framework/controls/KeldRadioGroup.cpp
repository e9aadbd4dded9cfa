#include "KeldRadioGroup.h"

#include "KeldPropertyChange.h"

#include <QEvent>
#include <QRadioButton>

TKeldRadioGroup::TKeldRadioGroup(QWidget* parent)
    : QGroupBox(parent) {}

void TKeldRadioGroup::setItems(const QStringList& items) {
    if (!ChangeValue(m_items, items))
        return;
    const bool indexDropped = m_itemIndex >= m_items.size();
    if (indexDropped)
        m_itemIndex = int(m_items.size()) - 1;
    updateButtons();
    emit itemsChanged(m_items);
    if (indexDropped)
        emit itemIndexChanged(m_itemIndex);
}

void TKeldRadioGroup::setItemIndex(int index) {
    index = std::clamp(index, -1, int(m_buttons.size()) - 1);
    if (index == m_itemIndex)
        return;
    m_updating = true;
    if (m_itemIndex >= 0)
        m_buttons[m_itemIndex]->setChecked(false);
    m_itemIndex = index;
    if (m_itemIndex >= 0)
        m_buttons[m_itemIndex]->setChecked(true);
    m_updating = false;
    emit itemIndexChanged(m_itemIndex);
    emit AfterChange(this);
}

void TKeldRadioGroup::setColumns(int columns) {
    columns = std::clamp(columns, 1, 16);
    if (columns == m_columns)
        return;
    m_columns = columns;
    arrangeButtons();
    emit columnsChanged(columns);
}

void TKeldRadioGroup::updateButtons() {
    while (m_buttons.size() > m_items.size())
        delete m_buttons.takeLast();
    while (m_buttons.size() < m_items.size()) {
        auto* button = new QRadioButton(this);
        // Exclusivity is the group's: an auto-exclusive button could not be unchecked from code.
        button->setAutoExclusive(false);
        button->setObjectName(objectName() + QString::number(m_buttons.size() + 1));
        connect(button, &QRadioButton::clicked, this, [this, button] { buttonClicked(button); });
        m_buttons.append(button);
    }
    m_updating = true;
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setText(m_items[i]);
        m_buttons[i]->setChecked(i == m_itemIndex);
    }
    m_updating = false;
    arrangeButtons();
}

void TKeldRadioGroup::arrangeButtons() {
    if (m_buttons.isEmpty())
        return;
    const int count = int(m_buttons.size());
    const int rows = (count + m_columns - 1) / m_columns;
    const int columnWidth = width() / m_columns;
    const int rowHeight = height() / rows;
    for (int i = 0; i < count; ++i) {
        m_buttons[i]->setGeometry((i / rows) * columnWidth, (i % rows) * rowHeight, columnWidth,
                                  rowHeight);
        m_buttons[i]->setVisible(true);
    }
}

void TKeldRadioGroup::buttonClicked(QRadioButton* button) {
    if (m_updating)
        return;
    const int index = int(m_buttons.indexOf(button));
    if (index == m_itemIndex) {
        button->setChecked(true);
    } else {
        setItemIndex(index);
    }
    emit OnClick(this);
}

void TKeldRadioGroup::paintEvent(QPaintEvent*) {}

void TKeldRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    arrangeButtons();
}

void TKeldRadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        arrangeButtons();
}
