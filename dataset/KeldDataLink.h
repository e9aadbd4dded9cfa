#pragma once

class TKeldDataSet;
class TKeldField;

// An observer of a dataset: what data-aware controls and data sources build on. Attach it with
// SetDataSet; it detaches itself when destroyed, and a dataset being destroyed detaches its links.
//
// The notifications are not sent while the dataset's controls are disabled (DisableControls);
// when they are enabled again, a link gets StateChanged if the state differs from the one at the
// time of disabling, ActiveChanged if the dataset was opened or closed meanwhile, and one
// DataSetChanged while the dataset is open.
class TKeldDataLink {
public:
    TKeldDataLink() = default;
    virtual ~TKeldDataLink();
    TKeldDataLink(const TKeldDataLink&) = delete;
    TKeldDataLink& operator=(const TKeldDataLink&) = delete;

    TKeldDataSet* DataSet() const { return m_dataSet; }
    // Detaches from the current dataset, if any, and attaches to `dataSet` (nullptr: none).
    void SetDataSet(TKeldDataSet* dataSet);

protected:
    friend class TKeldDataSet;

    // The dataset was opened or closed.
    virtual void ActiveChanged() {}
    // The dataset's state changed (editing or inserting started or ended).
    virtual void StateChanged() {}
    // Any record may have changed: after a post, cancel, delete, index or filter change, and once
    // when controls are enabled again.
    virtual void DataSetChanged() {}
    // Another record became the current one.
    virtual void DataSetScrolled() {}
    // A field of the record being edited changed (field is nullptr when the whole record was
    // loaded into the edit buffer).
    virtual void RecordChanged(TKeldField* field) { (void)field; }
    // Before a post: write values a control holds but has not put into its field yet.
    virtual void UpdateData() {}

private:
    TKeldDataSet* m_dataSet = nullptr;
};
