/*
 * Enables a glass button only while its data source's dataset is in edit or insert state, or only
 * outside those states with InvertDSState. A private Link ties the button to the dataset and calls
 * followState on every change of activity or state. attach relinks whenever the data source or its
 * dataset changes, and followState sets the enabled state.
 */
#include "KeldDBGlassButton.h"

#include "KeldDataLink.h"
#include "KeldDataSet.h"
#include "KeldDataSource.h"

class TKeldDBGlassButton::Link : public TKeldDataLink {
public:
    explicit Link(TKeldDBGlassButton* button)
        : m_button(button) {}

protected:
    // Both notifications from the dataset lead to the same re-evaluation.
    void ActiveChanged() override { m_button->followState(); }
    void StateChanged() override { m_button->followState(); }

private:
    TKeldDBGlassButton* m_button;
};

TKeldDBGlassButton::TKeldDBGlassButton(QWidget* parent)
    : TKeldGlassButton(parent)
    , m_link(std::make_unique<Link>(this)) {
    // With no data source yet, the button starts disabled.
    followState();
}

TKeldDBGlassButton::TKeldDBGlassButton(QWidget* parent, TKeldButtonKind kind)
    : TKeldGlassButton(parent, kind)
    , m_link(std::make_unique<Link>(this)) {
    followState();
}

// Defined here, where Link is a complete type, as the unique_ptr's deleter requires.
TKeldDBGlassButton::~TKeldDBGlassButton() = default;

void TKeldDBGlassButton::setDataSource(TKeldDataSource* source) {
    if (m_dataSource == source)
        return;
    disconnect(m_sourceWatch);
    m_dataSource = source;
    if (source) {
        // Follows the data source when it switches to another dataset.
        m_sourceWatch =
            connect(source, &TKeldDataSource::dataSetChanged, this, &TKeldDBGlassButton::attach);
    }
    attach();
    emit dataSourceChanged(source);
}

void TKeldDBGlassButton::setInvertDSState(bool invert) {
    if (m_invert == invert)
        return;
    m_invert = invert;
    followState();
    emit invertDSStateChanged(invert);
}

void TKeldDBGlassButton::attach() {
    TKeldDataSet* dataSet = m_dataSource ? m_dataSource->DataSet() : nullptr;
    // The watch on the previous dataset is dropped before the link moves on.
    disconnect(m_dataSetWatch);
    m_link->SetDataSet(dataSet);
    if (dataSet) {
        // A dataset being destroyed detaches its links without a word: the button then has none.
        m_dataSetWatch = connect(dataSet, &QObject::destroyed, this, [this] { setEnabled(false); });
    }
    followState();
}

void TKeldDBGlassButton::followState() {
    const TKeldDataSet* dataSet = m_link->DataSet();
    if (!dataSet) {
        setEnabled(false);
        return;
    }
    const bool editing = dataSet->State() == dsEdit || dataSet->State() == dsInsert;
    // Example: with InvertDSState set and the dataset browsing, editing is false, so the button is
    // enabled.
    setEnabled(editing != m_invert);
}
