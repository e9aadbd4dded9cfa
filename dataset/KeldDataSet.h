#pragma once

#include "KeldBookmark.h"
#include "KeldDataSetTypes.h"
#include "KeldFieldDefs.h"
#include "KeldIndexDefs.h"
#include "KeldRecordBuffer.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TKeldDataLink;
class TKeldField;
class TKeldRecordStore;
class TKeldRowIndex;
class TKeldRowList;

// The dataset of the framework: a cursor over records with fields, states, events, indexes, a
// record filter, bookmarks and Locate. The records live in a TKeldRecordStore that a subclass
// supplies when the dataset opens (InternalOpen): TKeldMemTable makes an empty one or loads a
// file, a query dataset fills one from its result.
//
// States. Inactive until Open; dsBrowse while open; Edit puts the current record in dsEdit and
// Append or Insert start a new record in dsInsert; Post writes the edit buffer to the store and
// Cancel drops it, both returning to dsBrowse. Navigating, searching, changing the index or the
// filter while editing first posts the record when a field was changed and cancels it otherwise
// (CheckBrowseMode).
//
// Events are std::function members, called with the dataset; an exception thrown by a Before...
// event stops the operation with nothing changed, and reaches the caller. Order:
//   Append, Insert  BeforeInsert, BeforeScroll, [state dsInsert] OnNewRecord, AfterInsert,
//                   AfterScroll (an exception from OnNewRecord cancels the insertion)
//   Edit            BeforeEdit, [state dsEdit] AfterEdit
//   Post            BeforePost, [record written, state dsBrowse] AfterPost
//   Cancel          BeforeCancel, [state dsBrowse] AfterCancel
//   Delete          BeforeDelete, BeforeScroll, [record deleted] AfterDelete, AfterScroll
//   First, Last     BeforeScroll, AfterScroll
//   Next, Prior, MoveBy  BeforeScroll, and AfterScroll unless the cursor was already at the end
//                   it moves towards (Eof for forward moves, Bof for backward ones)
//   Locate, FindKey, FindNearest, GotoBookmark  BeforeScroll, AfterScroll when a record is found
//   Open            BeforeOpen, [state dsBrowse] AfterOpen, AfterScroll unless empty
//   Close           BeforeClose, [state dsInactive] AfterClose
// OnStateChange follows every change of state and OnDataChange every change of the current
// record or of its fields (with the field, or nullptr); like data links they are quiet while
// controls are disabled (DisableControls).
//
// Order of records: the insertion order when no index is current (Append adds at the end, Insert
// before the current record), otherwise the current index's (see TKeldIndexDef). A record whose
// key changes moves to its place when posted and stays the current record. With Filtered on,
// OnFilterRecord decides which records navigation, RecordCount, RecNo, Locate, FindKey and
// bookmarks see.
//
// Errors are EDataSetError (EKeyViolation for unique indexes): "Cannot perform this operation on a
// closed dataset", "Dataset not in edit or insert mode", "Field 'X' not found", "Field 'X' must
// have a value", ... A failed Post leaves the dataset in its edit state and the table unchanged.
class TKeldDataSet : public QObject {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(TKeldDataSet&)>;
    using TDataChangeEvent = std::function<void(TKeldDataSet&, TKeldField*)>;
    using TFilterRecordEvent = std::function<void(TKeldDataSet&, bool& accept)>;

    explicit TKeldDataSet(QObject* owner = nullptr);
    ~TKeldDataSet() override;

    // Events; see above.
    TNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TNotifyEvent OnNewRecord, OnStateChange;
    TDataChangeEvent OnDataChange;
    // Sets `accept` (true on entry) to false to hide the record the fields show.
    TFilterRecordEvent OnFilterRecord;

    // Structure. Changes take effect at the next open; while open they describe the open table.
    TKeldFieldDefs& FieldDefs() { return m_fieldDefs; }
    const TKeldFieldDefs& FieldDefs() const { return m_fieldDefs; }
    const TKeldIndexDefs& IndexDefs() const { return m_indexDefs; }

    void Open();
    // Drops an edit in progress.
    void Close();
    bool Active() const { return m_state != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TKeldDataSetState State() const { return m_state; }

    // Fields, from the open table's definitions (also after Close, until the structure changes).
    int FieldCount() const { return int(m_fields.size()); }
    // Throws EListError outside 0..FieldCount()-1.
    TKeldField* Fields(int index) const;
    // Letter case ignored; throws EDataSetError "Field 'X' not found".
    TKeldField* FieldByName(const QString& name) const;
    // nullptr when there is no such field.
    TKeldField* FindField(const QString& name) const;

    // Editing.
    void Append();
    void Insert();
    // In an empty dataset Edit inserts a record.
    void Edit();
    // Throws "Dataset not in edit or insert mode" in dsBrowse.
    void Post();
    void Cancel();
    // Deletes the current record (in dsInsert it cancels instead); the next record becomes the
    // current one, or the previous one when the last was deleted.
    void Delete();
    // Posts a modified record, cancels an unmodified one.
    void CheckBrowseMode();
    // Whether a field was set since the record went into edit or insert mode.
    bool Modified() const { return m_modified; }
    // Removes every record at once, without events per record; bookmarks become invalid.
    void EmptyDataSet();

    // Navigation.
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Returns the number of records moved, negative backwards.
    int MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    // 1-based position of the current record among the visible ones; 0 when there is none or a
    // new record is being inserted. With a filter it counts, so it walks the records.
    int RecNo() const;
    // Throws EDataSetError when there is no such record.
    void SetRecNo(int recNo);
    // Visible records (a filter is evaluated on every record).
    int RecordCount() const;
    bool IsEmpty() const;
    // Goes back over the records after the criteria of a filter changed: stays on the current
    // record while it is visible, else goes to the first one.
    void Refresh();

    // Indexes. AddIndex builds the index at once on an open dataset (EKeyViolation for a unique
    // index over duplicate keys, nothing added then). IndexName selects a named index and
    // IndexFieldNames an unnamed one from a field list ("A;B:D;C:N", see
    // TKeldIndexDefs::FromIndexFieldNames); setting either clears the other; empty means
    // insertion order. The current record stays current when the index changes.
    void AddIndex(const QString& name, const QString& fields, TKeldIndexOptions options = {},
                  const QString& descFields = {}, const QString& caseInsFields = {});
    void DeleteIndex(const QString& name);
    QString IndexName() const { return m_indexName; }
    void SetIndexName(const QString& name);
    QString IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString& fields);
    QStringList GetIndexNames() const;

    // Searching. Values are converted to the fields' types (an invalid QVariant matches null).
    // Locate looks at the visible records in the current order and makes the first match the
    // current record; false leaves the cursor where it was. FindKey does the same on the current
    // index's key, or its first values.size() fields; FindNearest goes to the first record whose
    // key is not before the values, or to the last record when there is none. Both throw
    // EDataSetError without a current index.
    bool Locate(const QString& fieldNames, const QVariantList& values,
                TKeldLocateOptions options = {});
    bool Locate(const QString& fieldName, const QVariant& value, TKeldLocateOptions options = {});
    bool FindKey(const QVariantList& values);
    void FindNearest(const QVariantList& values);

    // The record filter: with Filtered on, OnFilterRecord hides records. Setting it goes to the
    // first visible record.
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool filtered);

    // Bookmarks: a null bookmark when there is no current record. BookmarkValid: the record still
    // lives and is visible; GotoBookmark throws EDataSetError "Record not found" otherwise.
    TKeldBookmark GetBookmark() const;
    void GotoBookmark(const TKeldBookmark& bookmark);
    bool BookmarkValid(const TKeldBookmark& bookmark) const;

    // Nested: links and OnStateChange/OnDataChange are quiet until every DisableControls is
    // matched by EnableControls; then they get one refresh (see TKeldDataLink).
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // Bytes held by the open table's records and indexes.
    qsizetype MemoryUsage() const;

protected:
    // Supplies the records when the dataset opens: a store with the structure of FieldDefs. The
    // indexes of IndexDefs that the store lacks are built after it.
    virtual std::shared_ptr<TKeldRecordStore> InternalOpen() = 0;
    // Called after the dataset closed and let go of its store.
    virtual void InternalClose() {}
    // Whether records may be added, changed and deleted ("Cannot modify a read-only dataset").
    virtual bool CanModify() const { return true; }
    // Where records are written; a subclass with cached updates records the change around these.
    virtual quint32 InternalInsert(const TKeldRecordBuffer& record, qsizetype naturalRank);
    virtual void InternalUpdate(quint32 row, const TKeldRecordBuffer& record);
    virtual void InternalDelete(quint32 row);

    const std::shared_ptr<TKeldRecordStore>& Store() const { return m_store; }
    // For subclasses that replace the whole table (loading a file): the definitions the next
    // open uses.
    void SetStructure(const TKeldFieldDefs& fields, const TKeldIndexDefs& indexes,
                      const QString& indexName, const QString& indexFieldNames);
    // Throws EDataSetError when the dataset is closed or a filter is running.
    void CheckActive() const;

private:
    friend class TKeldField;
    friend class TKeldDataLink;

    static constexpr quint32 kNoRow = 0xFFFFFFFFu;

    // Fields.
    void readFieldCell(int field, TKeldCell& cell) const;
    void checkWritable() const;
    void writeFieldCell(int field, TKeldCell&& cell);
    void makeFields();

    // Links and notifications.
    void addLink(TKeldDataLink* link);
    void removeLink(TKeldDataLink* link);
    template <typename Call> void toLinks(Call call);
    void notifyStateChanged();
    void notifyActiveChanged();
    void notifyDataSetChanged();
    void notifyScrolled();
    void notifyRecordChanged(TKeldField* field);
    void notifyUpdateData();
    void setState(TKeldDataSetState state);
    static void fire(const TNotifyEvent& event, TKeldDataSet& dataSet);

    // Cursor.
    const TKeldRowList& order() const;
    bool isVisible(quint32 row) const;
    // Whether a record is being edited or inserted (state dsEdit or dsInsert).
    bool isEditing() const { return m_state == dsEdit || m_state == dsInsert; }
    qsizetype currentRank() const;
    // The first visible position from `rank` on in `step` direction (+1 or -1), or -1.
    qsizetype seekVisible(qsizetype rank, int step) const;
    void setCurrentRank(qsizetype rank);
    void setCurrentRow(quint32 row);
    void settleAfterChange(qsizetype rank);
    void checkModifiable() const;
    void beginInsert(bool append);
    void moveToFound(quint32 row);

    // Indexes and searches.
    void selectIndex(const QString& name, const QString& fieldNames);
    void dropAdHocIndex();
    TKeldRecordBuffer keyCells(const std::vector<int>& fields, const QVariantList& values) const;
    // The key of `values` on the current index's first fields, for FindKey and FindNearest.
    TKeldRecordBuffer currentIndexKey(const QVariantList& values, const QString& operation);
    bool rowMatches(quint32 row, const std::vector<int>& fields, const TKeldRecordBuffer& key,
                    TKeldLocateOptions options) const;
    QString dataSetError(const QString& message) const;

    TKeldFieldDefs m_fieldDefs;
    TKeldIndexDefs m_indexDefs;
    std::shared_ptr<TKeldRecordStore> m_store;
    std::vector<std::unique_ptr<TKeldField>> m_fields;
    TKeldFieldDefs m_fieldsMadeFrom;

    mutable TKeldDataSetState m_state = dsInactive;
    mutable quint32 m_filterRow = kNoRow;
    TKeldRecordBuffer m_buffer;
    quint32 m_editRow = kNoRow;
    qsizetype m_insertRank = -1; // natural position of the record being inserted, -1: at the end
    bool m_appending = false;
    bool m_modified = false;

    quint32 m_current = kNoRow;
    bool m_bof = true;
    bool m_eof = true;
    mutable qsizetype m_rank = -1;
    mutable quint64 m_rankVersion = 0;
    mutable const TKeldRowList* m_rankOrder = nullptr;

    QString m_indexName;
    QString m_indexFieldNames;
    TKeldRowIndex* m_index = nullptr;
    TKeldRowIndex* m_adHocIndex = nullptr;
    bool m_filtered = false;

    int m_disableCount = 0;
    TKeldDataSetState m_stateAtDisable = dsInactive;
    std::vector<TKeldDataLink*> m_links;
};
