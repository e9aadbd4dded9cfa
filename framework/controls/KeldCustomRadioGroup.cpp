/*
 * Keeps one TKeldGroupButton per item and mirrors ItemIndex into their checked states. setItems
 * rebuilds the buttons through updateButtons, which then calls arrangeButtons; setItemIndex checks
 * and unchecks them; resizes and font changes rerun arrangeButtons. m_updating is set whenever the
 * group checks buttons itself, so ButtonClick ignores those calls, and only real clicks select an
 * item, raise OnClick and record.
 */
#include "KeldCustomRadioGroup.h"

#include "KeldBiggerFonts.h"
#include "KeldGroupButton.h"
#include "KeldPropertyChange.h"
#include "KeldRecorderSwitches.h"
#include "KeldScriptLine.h"
#include "KeldScriptText.h"

#include <QEvent>

TKeldCustomRadioGroup::TKeldCustomRadioGroup(QWidget* parent)
    : QGroupBox(parent) {}

TKeldCustomRadioGroup::~TKeldCustomRadioGroup() {
    // Deleting a child widget removes it from the group's children, so the base destructor does
    // not meet these buttons again.
    qDeleteAll(m_buttons);
    m_buttons.clear();
}

void TKeldCustomRadioGroup::setItems(const QStringList& items) {
    if (!ChangeValue(m_items, items))
        return;
    // Example: index 4 with 3 new items becomes 2, and with no items it becomes -1. This is
    // reported by itemIndexChanged only, never AfterChange.
    const bool indexDropped = m_itemIndex >= m_items.size();
    if (indexDropped)
        m_itemIndex = int(m_items.size()) - 1;
    updateButtons();
    emit itemsChanged(m_items);
    if (indexDropped)
        emit itemIndexChanged(m_itemIndex);
}

void TKeldCustomRadioGroup::setItemIndex(int index) {
    // With no buttons the range is -1 ... -1, so any index becomes -1.
    index = std::clamp(index, -1, int(m_buttons.size()) - 1);
    if (index == m_itemIndex)
        return;
    m_updating = true;
    // The old button is unchecked before the new one is checked, both under m_updating.
    if (m_itemIndex >= 0)
        m_buttons[m_itemIndex]->setChecked(false);
    m_itemIndex = index;
    if (m_itemIndex >= 0)
        m_buttons[m_itemIndex]->setChecked(true);
    m_updating = false;
    keepReachableByTab();
    emit itemIndexChanged(m_itemIndex);
    emit AfterChange(this);
}

void TKeldCustomRadioGroup::keepReachableByTab() {
    if (!m_buttons.isEmpty())
        m_buttons.first()->setTabStop(m_itemIndex <= 0);
}

void TKeldCustomRadioGroup::setColumns(int columns) {
    // Example: 0 becomes 1 and 20 becomes 16.
    columns = std::clamp(columns, 1, 16);
    if (columns == m_columns)
        return;
    m_columns = columns;
    arrangeButtons();
    emit columnsChanged(columns);
}

bool TKeldCustomRadioGroup::CanModify() {
    bool canModify = true;
    emit OnModify(this, canModify);
    return canModify;
}

void TKeldCustomRadioGroup::ButtonClick(TKeldGroupButton* button) {
    if (m_updating)
        return;
    // A button not in the list gives indexOf -1, which clears the selection. OnClick follows even
    // when the index did not change.
    setItemIndex(int(m_buttons.indexOf(button)));
    emit OnClick(this);
    AddWiz();
}

void TKeldCustomRadioGroup::AddWiz() {
    if (!RecorderOn || !RecorderFormReady(this))
        return;
    QString text = m_itemIndex >= 0 ? m_items.value(m_itemIndex) : QString();
    // An empty item text falls back to the caption, then to the hint.
    if (text.isEmpty())
        text = title();
    if (text.isEmpty())
        text = toolTip();
    RecordAction(this, {ScriptCaption(text), QString::number(m_itemIndex)});
}

void TKeldCustomRadioGroup::Loaded() {
    ApplyBiggerFonts(this);
}

void TKeldCustomRadioGroup::updateButtons() {
    // Surplus buttons are deleted from the end, so each kept button keeps its position and name.
    while (m_buttons.size() > m_items.size())
        delete m_buttons.takeLast();
    while (m_buttons.size() < m_items.size()) {
        auto* button = new TKeldGroupButton(this);
        m_buttons.append(button);
        // Named by its position from 1: the third button of a group named "Group" is "Group3".
        button->setObjectName(objectName() + QString::number(m_buttons.size()));
    }
    m_updating = true;
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setText(m_items[i]);
    // The selected button is checked again after the texts are set, still under m_updating.
    if (m_itemIndex >= 0)
        m_buttons[m_itemIndex]->setChecked(true);
    m_updating = false;
    keepReachableByTab();
    arrangeButtons();
}

void TKeldCustomRadioGroup::arrangeButtons() {
    if (m_buttons.isEmpty())
        return;
    const int count = int(m_buttons.size());
    // Example: 5 buttons in 2 columns give 3 rows. In a 200×90 group each cell is 100×30, and
    // button 3 lands in column 1, row 0, at (100, 0).
    const int rows = (count + m_columns - 1) / m_columns;
    const int columnWidth = width() / m_columns;
    const int rowHeight = height() / rows;
    for (int i = 0; i < count; ++i) {
        m_buttons[i]->setGeometry((i / rows) * columnWidth, (i % rows) * rowHeight, columnWidth,
                                  rowHeight);
        m_buttons[i]->setVisible(true);
    }
}

void TKeldCustomRadioGroup::paintEvent(QPaintEvent*) {}

void TKeldCustomRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    arrangeButtons();
}

void TKeldCustomRadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        arrangeButtons();
    if (event->type() == QEvent::EnabledChange) {
        // The buttons follow the group's enabled state one by one.
        for (TKeldGroupButton* button : std::as_const(m_buttons))
            button->setEnabled(isEnabled());
    }
}
