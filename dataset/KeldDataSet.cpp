/*
 * Implements a dataset cursor over a shared record store. Open gets the store from InternalOpen
 * and builds its indexes and fields. After that, every navigation, edit and search walks the
 * current order, which is the current index's rows or the store's natural order, filtered through
 * OnFilterRecord. The current record is held as a row number, and its rank in the order is cached
 * and looked up again when the order or the store version changes. Edits go into a buffer of cells
 * and reach the store only in Post and Delete, through the Internal methods. Links and events are
 * told after each change unless controls are disabled.
 */
#include "KeldDataSet.h"

#include "KeldDataLink.h"
#include "KeldDataSetErrors.h"
#include "KeldField.h"
#include "KeldFieldValues.h"
#include "KeldRecordStore.h"
#include "KeldRowIndex.h"

#include <QScopeGuard>
#include <algorithm>

TKeldDataSet::TKeldDataSet(QObject* owner)
    : QObject(owner) {}

// Links are not notified, only detached: clearing each one's pointer keeps its own destructor from
// calling back into this dataset.
TKeldDataSet::~TKeldDataSet() {
    for (TKeldDataLink* link : m_links)
        link->m_dataSet = nullptr;
}

// Prefixes the message with the object name when one is set, e.g. "Orders: Field 'X' not found".
QString TKeldDataSet::dataSetError(const QString& message) const {
    return objectName().isEmpty() ? message : objectName() + QStringLiteral(": ") + message;
}

void TKeldDataSet::fire(const TNotifyEvent& event, TKeldDataSet& dataSet) {
    if (event)
        event(dataSet);
}

// ---- Links and notifications -------------------------------------------------------------

void TKeldDataSet::addLink(TKeldDataLink* link) {
    m_links.push_back(link);
}

void TKeldDataSet::removeLink(TKeldDataLink* link) {
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
}

template <typename Call> void TKeldDataSet::toLinks(Call call) {
    // A link may detach itself, or others, while it is being told.
    const std::vector<TKeldDataLink*> links = m_links;
    for (TKeldDataLink* link : links) {
        // A link removed by an earlier call is skipped. A link added during the loop is not told
        // this time.
        if (std::find(m_links.begin(), m_links.end(), link) != m_links.end())
            call(link);
    }
}

// Each notify method is silent while controls are disabled; EnableControls sends a summary instead
// of the missed calls.
void TKeldDataSet::notifyStateChanged() {
    if (ControlsDisabled())
        return;
    toLinks([](TKeldDataLink* link) { link->StateChanged(); });
    fire(OnStateChange, *this);
}

void TKeldDataSet::notifyActiveChanged() {
    if (ControlsDisabled())
        return;
    toLinks([](TKeldDataLink* link) { link->ActiveChanged(); });
}

void TKeldDataSet::notifyDataSetChanged() {
    if (ControlsDisabled())
        return;
    toLinks([](TKeldDataLink* link) { link->DataSetChanged(); });
    // OnDataChange gets a null field for whole-dataset changes and for scrolling; only
    // notifyRecordChanged passes a field.
    if (OnDataChange)
        OnDataChange(*this, nullptr);
}

void TKeldDataSet::notifyScrolled() {
    if (ControlsDisabled())
        return;
    toLinks([](TKeldDataLink* link) { link->DataSetScrolled(); });
    if (OnDataChange)
        OnDataChange(*this, nullptr);
}

void TKeldDataSet::notifyRecordChanged(TKeldField* field) {
    if (ControlsDisabled())
        return;
    toLinks([field](TKeldDataLink* link) { link->RecordChanged(field); });
    if (OnDataChange)
        OnDataChange(*this, field);
}

void TKeldDataSet::notifyUpdateData() {
    if (ControlsDisabled())
        return;
    toLinks([](TKeldDataLink* link) { link->UpdateData(); });
}

void TKeldDataSet::setState(TKeldDataSetState state) {
    // Setting the same state again sends nothing.
    if (m_state == state)
        return;
    m_state = state;
    notifyStateChanged();
}

void TKeldDataSet::DisableControls() {
    // Only the outermost DisableControls records the state, so nested pairs compare against the
    // state before the first one.
    if (m_disableCount++ == 0)
        m_stateAtDisable = m_state;
}

void TKeldDataSet::EnableControls() {
    // Calls at zero are ignored, and inner calls only decrement. For example, disabling twice and
    // enabling once leaves the count at 1 and sends nothing.
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    // dsInactive at disable time means the dataset was closed when controls were first disabled.
    const bool wasActive = m_stateAtDisable != dsInactive;
    if (wasActive != Active())
        notifyActiveChanged();
    if (m_stateAtDisable != m_state)
        notifyStateChanged();
    if (Active())
        notifyDataSetChanged();
}

// ---- Opening and closing -----------------------------------------------------------------

void TKeldDataSet::CheckActive() const {
    if (m_state == dsInactive)
        throw EDataSetError(
            dataSetError(QStringLiteral("Cannot perform this operation on a closed dataset")));
    // isVisible sets the state to dsFilter while OnFilterRecord runs, so operations that check
    // activity are refused from inside that callback.
    if (m_state == dsFilter)
        throw EDataSetError(dataSetError(
            QStringLiteral("This operation is not allowed while a record filter runs")));
}

void TKeldDataSet::makeFields() {
    const TKeldFieldDefs& defs = m_store->FieldDefs();
    // Fields are kept when the store's field definitions equal those they were made from, so
    // TKeldField pointers held by callers survive a reopen with the same structure.
    if (!m_fields.empty() && m_fieldsMadeFrom == defs)
        return;
    m_fields.clear();
    for (int i = 0; i < defs.Count(); ++i)
        m_fields.push_back(std::make_unique<TKeldField>(this, i, defs[i]));
    m_fieldsMadeFrom = defs;
}

void TKeldDataSet::Open() {
    if (Active())
        return;
    fire(BeforeOpen, *this);
    std::shared_ptr<TKeldRecordStore> store = InternalOpen();
    // A null store from InternalOpen is an error, not an empty dataset.
    if (!store)
        throw EDataSetError(dataSetError(QStringLiteral("The dataset has no records to open")));
    // The dataset's index definitions are added to the store unless it already has an index of
    // that name, so indexes the store came with are kept.
    for (const TKeldIndexDef& def : m_indexDefs) {
        if (!store->FindIndex(def.Name))
            store->AddIndex(def);
    }
    m_store = std::move(store);
    // If selecting the index throws (unknown name or malformed field list), the guard drops the
    // store again and the dataset stays closed.
    auto release = qScopeGuard([this] {
        m_store.reset();
        m_index = m_adHocIndex = nullptr;
    });
    // Pointers from a previous store are cleared first; otherwise dropAdHocIndex inside
    // selectIndex would try to remove a stale index from the new store.
    m_index = m_adHocIndex = nullptr;
    selectIndex(m_indexName, m_indexFieldNames);
    release.dismiss();

    makeFields();
    m_buffer.clear();
    m_modified = false;
    m_editRow = kNoRow;
    // The state is set directly, without setState, so the notifications below go out only once the
    // cursor is placed, in a fixed order.
    m_state = dsBrowse;
    // The cursor starts on the first visible record. With none, both m_bof and m_eof end up set.
    setCurrentRank(seekVisible(0, 1));
    m_bof = true;
    m_eof = m_current == kNoRow;
    notifyActiveChanged();
    notifyStateChanged();
    notifyDataSetChanged();
    fire(AfterOpen, *this);
    if (m_current != kNoRow)
        fire(AfterScroll, *this);
}

void TKeldDataSet::Close() {
    if (!Active())
        return;
    // Closing from inside an OnFilterRecord callback is refused: CheckActive throws for dsFilter.
    if (m_state == dsFilter)
        CheckActive();
    fire(BeforeClose, *this);
    m_buffer.clear();
    m_modified = false;
    m_store.reset();
    m_index = m_adHocIndex = nullptr;
    m_current = kNoRow;
    m_rankOrder = nullptr;
    m_bof = m_eof = true;
    m_state = dsInactive;
    // Links see the dataset become inactive before InternalClose runs.
    notifyStateChanged();
    notifyActiveChanged();
    InternalClose();
    fire(AfterClose, *this);
}

void TKeldDataSet::SetStructure(const TKeldFieldDefs& fields, const TKeldIndexDefs& indexes,
                                const QString& indexName, const QString& indexFieldNames) {
    m_fieldDefs = fields;
    m_indexDefs = indexes;
    m_indexName = indexName;
    // An index name takes precedence: field names are kept only when no name is given.
    m_indexFieldNames = indexName.isEmpty() ? indexFieldNames : QString();
}

qsizetype TKeldDataSet::MemoryUsage() const {
    return m_store ? m_store->MemoryUsage() : 0;
}

// ---- Fields --------------------------------------------------------------------------------

TKeldField* TKeldDataSet::Fields(int index) const {
    // An out-of-range position throws EListError carrying the position.
    if (index < 0 || index >= FieldCount())
        throw EListError(index);
    return m_fields[index].get();
}

TKeldField* TKeldDataSet::FindField(const QString& name) const {
    // Names compare case-insensitively, and the first match wins.
    for (const auto& field : m_fields) {
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

TKeldField* TKeldDataSet::FieldByName(const QString& name) const {
    if (TKeldField* field = FindField(name))
        return field;
    throw EDataSetError(dataSetError(QStringLiteral("Field '%1' not found").arg(name)));
}

void TKeldDataSet::readFieldCell(int field, TKeldCell& cell) const {
    quint32 row;
    // The cell comes from the edit buffer while editing or inserting, from the row under test
    // while a filter runs, and otherwise from the current row.
    switch (m_state) {
    case dsEdit:
    case dsInsert:
        cell = m_buffer[field];
        return;
    case dsFilter:
        row = m_filterRow;
        break;
    case dsBrowse:
        row = m_current;
        break;
    default:
        throw EDataSetError(
            dataSetError(QStringLiteral("Cannot perform this operation on a closed dataset")));
    }
    // With no current record (an empty or fully filtered view) a field reads as a null cell
    // instead of failing.
    if (row == kNoRow) {
        cell = TKeldCell();
        return;
    }
    m_store->ReadCell(row, field, cell);
}

void TKeldDataSet::checkWritable() const {
    // A closed dataset gets the closed-dataset error rather than the edit-mode one.
    if (m_state == dsInactive)
        CheckActive();
    if (!isEditing())
        throw EDataSetError(dataSetError(QStringLiteral("Dataset not in edit or insert mode")));
}

void TKeldDataSet::writeFieldCell(int field, TKeldCell&& cell) {
    checkWritable();
    // Only the buffer changes; the store is written at Post.
    m_buffer[field] = std::move(cell);
    m_modified = true;
    notifyRecordChanged(m_fields[field].get());
}

// ---- Cursor --------------------------------------------------------------------------------

const TKeldRowList& TKeldDataSet::order() const {
    return m_index ? m_index->Rows() : m_store->NaturalOrder();
}

bool TKeldDataSet::isVisible(quint32 row) const {
    // Every row is visible when unfiltered, with no callback, or while a callback already runs, so
    // isVisible called from inside the callback does not recurse.
    if (!m_filtered || !OnFilterRecord || m_state == dsFilter)
        return true;
    // Though const, this switches the state and filter row so that field reads inside the callback
    // see the tested row. The guard restores both even if the callback throws.
    const TKeldDataSetState state = m_state;
    m_state = dsFilter;
    m_filterRow = row;
    const auto restore = qScopeGuard([&] {
        m_state = state;
        m_filterRow = kNoRow;
    });
    // A callback that leaves accept untouched keeps the row.
    bool accept = true;
    OnFilterRecord(const_cast<TKeldDataSet&>(*this), accept);
    return accept;
}

qsizetype TKeldDataSet::currentRank() const {
    if (m_current == kNoRow)
        return -1;
    const TKeldRowList& rows = order();
    // The cached rank is trusted only for the same order object and store version. Otherwise it is
    // looked up again, for instance after an index change reset m_rankOrder.
    if (m_rankOrder != &rows || m_rankVersion != m_store->Version()) {
        m_rank = m_index ? m_index->RankOf(m_current) : rows.RankOf(m_current);
        m_rankOrder = &rows;
        m_rankVersion = m_store->Version();
    }
    return m_rank;
}

qsizetype TKeldDataSet::seekVisible(qsizetype rank, int step) const {
    const TKeldRowList& rows = order();
    // Walks from rank in direction step (1 or -1) to the first visible row. A start outside the
    // order, such as -1 on an empty order, gives -1.
    for (; rank >= 0 && rank < rows.Size(); rank += step) {
        if (isVisible(rows.At(rank)))
            return rank;
    }
    return -1;
}

void TKeldDataSet::setCurrentRank(qsizetype rank) {
    // A negative rank means no current record.
    if (rank < 0) {
        m_current = kNoRow;
        m_rankOrder = nullptr;
        return;
    }
    const TKeldRowList& rows = order();
    m_current = rows.At(rank);
    m_rank = rank;
    m_rankOrder = &rows;
    m_rankVersion = m_store->Version();
}

void TKeldDataSet::setCurrentRow(quint32 row) {
    // A row reached directly has no known rank, so the cache is marked stale and currentRank finds
    // the rank on demand.
    m_current = row;
    m_rankOrder = nullptr;
}

// After the records changed under the cursor: the visible record at `rank` or after it becomes
// current, else the one before it.
void TKeldDataSet::settleAfterChange(qsizetype rank) {
    // Example: after deleting the record at rank 3 of 5, rank 3 now holds the record that followed
    // it, and that record becomes current.
    qsizetype found = seekVisible(std::max<qsizetype>(rank, 0), 1);
    if (found < 0)
        found = seekVisible(std::min<qsizetype>(rank, order().Size()) - 1, -1);
    setCurrentRank(found);
    // Both flags are set only when no visible record remains.
    m_bof = m_eof = found < 0;
}

void TKeldDataSet::checkModifiable() const {
    if (!CanModify())
        throw EDataSetError(dataSetError(QStringLiteral("Cannot modify a read-only dataset")));
}

void TKeldDataSet::First() {
    CheckActive();
    // CheckBrowseMode posts or cancels a pending edit before the cursor moves.
    CheckBrowseMode();
    fire(BeforeScroll, *this);
    const quint32 before = m_current;
    setCurrentRank(seekVisible(0, 1));
    m_bof = true;
    m_eof = m_current == kNoRow;
    // Links hear of a scroll only when another row became current, while AfterScroll fires either
    // way.
    if (m_current != before)
        notifyScrolled();
    fire(AfterScroll, *this);
}

void TKeldDataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    fire(BeforeScroll, *this);
    const quint32 before = m_current;
    setCurrentRank(seekVisible(order().Size() - 1, -1));
    m_eof = true;
    m_bof = m_current == kNoRow;
    if (m_current != before)
        notifyScrolled();
    fire(AfterScroll, *this);
}

int TKeldDataSet::MoveBy(int distance) {
    CheckActive();
    CheckBrowseMode();
    fire(BeforeScroll, *this);
    // A zero distance, a forward move at EOF or a backward move at BOF returns 0 without moving.
    if (!((distance > 0 && !m_eof) || (distance < 0 && !m_bof)))
        return 0;
    const int step = distance > 0 ? 1 : -1;
    m_bof = m_eof = false;
    int moved = 0;
    qsizetype rank = currentRank();
    // With no current record, both flags are set and nothing moves.
    if (rank < 0) {
        m_bof = m_eof = true;
    } else {
        // Steps one visible record at a time, so hidden rows are not counted. For example,
        // MoveBy(3) with only 2 visible records after the current one moves 2, sets m_eof and
        // returns 2.
        while (moved != distance) {
            const qsizetype next = seekVisible(rank + step, step);
            if (next < 0) {
                (step > 0 ? m_eof : m_bof) = true;
                break;
            }
            rank = next;
            moved += step;
        }
        if (moved != 0) {
            setCurrentRank(rank);
            notifyScrolled();
        }
    }
    fire(AfterScroll, *this);
    return moved;
}

int TKeldDataSet::RecNo() const {
    CheckActive();
    // Numbers are 1-based. A record being inserted, or no current record, gives 0.
    if (m_state == dsInsert || m_current == kNoRow)
        return 0;
    const qsizetype rank = currentRank();
    // Unfiltered, the number is rank + 1. Filtered, the visible rows up to and including the
    // current rank are counted, one callback per row.
    if (!m_filtered || !OnFilterRecord)
        return int(rank + 1);
    int number = 0;
    const TKeldRowList& rows = order();
    for (qsizetype i = 0; i <= rank; ++i) {
        if (isVisible(rows.At(i)))
            ++number;
    }
    return number;
}

void TKeldDataSet::SetRecNo(int recNo) {
    CheckActive();
    CheckBrowseMode();
    const TKeldRowList& rows = order();
    int number = 0;
    // A recNo below 1 skips the loop and throws. Only visible rows are numbered.
    for (qsizetype rank = 0; recNo >= 1 && rank < rows.Size(); ++rank) {
        if (isVisible(rows.At(rank)) && ++number == recNo) {
            moveToFound(rows.At(rank));
            return;
        }
    }
    throw EDataSetError(dataSetError(QStringLiteral("There is no record number %1").arg(recNo)));
}

int TKeldDataSet::RecordCount() const {
    CheckActive();
    // The unfiltered count comes from the store. The filtered count tests each row of the current
    // order.
    if (!m_filtered || !OnFilterRecord)
        return int(m_store->RecordCount());
    int count = 0;
    const TKeldRowList& rows = order();
    for (qsizetype rank = 0; rank < rows.Size(); ++rank) {
        if (isVisible(rows.At(rank)))
            ++count;
    }
    return count;
}

bool TKeldDataSet::IsEmpty() const {
    CheckActive();
    // A record being inserted makes the dataset non-empty even before it is posted.
    if (m_state == dsInsert)
        return false;
    return seekVisible(0, 1) < 0;
}

void TKeldDataSet::Refresh() {
    CheckActive();
    CheckBrowseMode();
    // If the current record is gone or now filtered out, the cursor settles on the first visible
    // record.
    if (m_current == kNoRow || !isVisible(m_current))
        settleAfterChange(0);
    else
        m_bof = m_eof = false;
    notifyDataSetChanged();
}

// Used by the search and bookmark methods to make a known row current without knowing its rank. It
// clears both flags.
void TKeldDataSet::moveToFound(quint32 row) {
    fire(BeforeScroll, *this);
    const quint32 before = m_current;
    setCurrentRow(row);
    m_bof = m_eof = false;
    if (m_current != before)
        notifyScrolled();
    fire(AfterScroll, *this);
}

// ---- Editing -------------------------------------------------------------------------------

void TKeldDataSet::CheckBrowseMode() {
    CheckActive();
    if (!isEditing())
        return;
    // Controls first write their pending values. Then a modified buffer is posted and an untouched
    // one cancelled, and a failing Post throws out of every caller.
    notifyUpdateData();
    if (m_modified)
        Post();
    else
        Cancel();
}

void TKeldDataSet::beginInsert(bool append) {
    CheckActive();
    checkModifiable();
    CheckBrowseMode();
    fire(BeforeInsert, *this);
    fire(BeforeScroll, *this);
    // With no current record an insert becomes an append. Otherwise the current record's
    // natural-order rank is passed to InternalInsert at Post; -1 marks an append.
    m_appending = append || m_current == kNoRow;
    m_insertRank = m_appending ? -1 : m_store->NaturalOrder().RankOf(m_current);
    // One null cell per field.
    m_buffer.assign(size_t(FieldCount()), TKeldCell());
    m_editRow = kNoRow;
    m_bof = m_eof = false;
    setState(dsInsert);
    // If OnNewRecord throws, the insert is abandoned and the cursor settles back near the record
    // that was current before the exception continues.
    try {
        fire(OnNewRecord, *this);
    } catch (...) {
        m_buffer.clear();
        setState(dsBrowse);
        settleAfterChange(currentRank());
        throw;
    }
    // Values set by OnNewRecord do not count as modifications, so a new record left untouched is
    // cancelled by CheckBrowseMode.
    m_modified = false;
    notifyDataSetChanged();
    fire(AfterInsert, *this);
    fire(AfterScroll, *this);
}

void TKeldDataSet::Append() {
    beginInsert(true);
}

void TKeldDataSet::Insert() {
    beginInsert(false);
}

void TKeldDataSet::Edit() {
    CheckActive();
    // Edit while editing or inserting does nothing.
    if (isEditing())
        return;
    checkModifiable();
    // With no current record, Edit starts an insert.
    if (m_current == kNoRow) {
        Insert();
        return;
    }
    fire(BeforeEdit, *this);
    m_store->ReadRecord(m_current, m_buffer);
    m_editRow = m_current;
    setState(dsEdit);
    m_modified = false;
    // A null field tells links that the whole record is now in the buffer.
    notifyRecordChanged(nullptr);
    fire(AfterEdit, *this);
}

// Post and Delete reach the store only through these three methods.
quint32 TKeldDataSet::InternalInsert(const TKeldRecordBuffer& record, qsizetype naturalRank) {
    return m_store->InsertRecord(record, naturalRank);
}

void TKeldDataSet::InternalUpdate(quint32 row, const TKeldRecordBuffer& record) {
    m_store->UpdateRecord(row, record);
}

void TKeldDataSet::InternalDelete(quint32 row) {
    m_store->DeleteRecord(row);
}

void TKeldDataSet::Post() {
    CheckActive();
    if (!isEditing())
        throw EDataSetError(dataSetError(QStringLiteral("Dataset not in edit or insert mode")));
    notifyUpdateData();
    fire(BeforePost, *this);
    for (const auto& field : m_fields) {
        // Required fields are checked after BeforePost, so that handler can still fill them. A
        // null required field throws and leaves the dataset in edit or insert mode.
        if (field->Required() && m_buffer[field->Index()].Null)
            throw EDataSetError(dataSetError(
                QStringLiteral("Field '%1' must have a value").arg(field->FieldName())));
    }
    quint32 row;
    qsizetype oldRank = -1;
    if (m_state == dsInsert) {
        row = InternalInsert(m_buffer, m_insertRank);
    } else {
        row = m_editRow;
        // The rank before the update is kept, since the update may move the record within the
        // index.
        oldRank = currentRank();
        InternalUpdate(row, m_buffer);
    }
    m_buffer.clear();
    m_modified = false;
    m_editRow = kNoRow;
    // The posted row becomes current before the state returns to browse, so StateChanged handlers
    // already see it.
    setCurrentRow(row);
    setState(dsBrowse);
    if (isVisible(row)) {
        m_bof = m_eof = false;
    } else {
        // The record left the view: the cursor goes on to the record that followed it where
        // the user saw it (an edited record may have moved in the index since).
        const qsizetype newRank = currentRank();
        // Edit at oldRank 5 that moved to rank 2: the records at old ranks 2 to 4 shifted down
        // one, so the follower is still at 6 = oldRank + 1. Moved to rank 8 instead: ranks 6 to 8
        // shifted up, and the follower is at 5 = oldRank. An insert has no oldRank and starts at
        // newRank + 1.
        settleAfterChange(oldRank < 0 ? newRank + 1 : (newRank <= oldRank ? oldRank + 1 : oldRank));
    }
    notifyDataSetChanged();
    fire(AfterPost, *this);
}

void TKeldDataSet::Cancel() {
    CheckActive();
    if (!isEditing())
        return;
    fire(BeforeCancel, *this);
    // Only a cancelled append goes to the end. A cancelled insert or edit returns to the record
    // that was current, whose m_current never changed.
    const bool appending = m_state == dsInsert && m_appending;
    m_buffer.clear();
    m_modified = false;
    m_editRow = kNoRow;
    setState(dsBrowse);
    if (appending)
        settleAfterChange(order().Size());
    else
        settleAfterChange(currentRank());
    notifyDataSetChanged();
    fire(AfterCancel, *this);
}

void TKeldDataSet::Delete() {
    CheckActive();
    // Deleting the record being inserted only cancels it.
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    checkModifiable();
    if (m_current == kNoRow)
        throw EDataSetError(
            dataSetError(QStringLiteral("Cannot perform this operation on an empty dataset")));
    fire(BeforeDelete, *this);
    fire(BeforeScroll, *this);
    // The rank is taken before the delete so that the record moving up into it becomes current.
    const qsizetype rank = currentRank();
    InternalDelete(m_current);
    // The deleted row must not be used for rank lookups or by notifications.
    m_current = kNoRow;
    m_buffer.clear();
    m_modified = false;
    m_editRow = kNoRow;
    setState(dsBrowse);
    settleAfterChange(rank);
    notifyDataSetChanged();
    fire(AfterDelete, *this);
    fire(AfterScroll, *this);
}

void TKeldDataSet::EmptyDataSet() {
    CheckActive();
    checkModifiable();
    if (isEditing())
        Cancel();
    // After the store is cleared there is no current record and both flags are set.
    m_store->Clear();
    setCurrentRank(-1);
    m_bof = m_eof = true;
    notifyDataSetChanged();
}

// ---- Indexes -------------------------------------------------------------------------------

void TKeldDataSet::dropAdHocIndex() {
    // Removes the ad hoc index from the store and falls back to natural order if it was the
    // current index.
    if (m_adHocIndex) {
        if (m_index == m_adHocIndex)
            m_index = nullptr;
        m_store->RemoveIndex(m_adHocIndex);
        m_adHocIndex = nullptr;
    }
}

// Makes the named index, or an unnamed one over `fieldNames`, current on the open dataset.
void TKeldDataSet::selectIndex(const QString& name, const QString& fieldNames) {
    TKeldRowIndex* index = nullptr;
    TKeldRowIndex* adHoc = nullptr;
    // A name takes precedence over field names; with both empty the natural order is used.
    if (!name.isEmpty()) {
        index = m_store->FindIndex(name);
        if (!index)
            throw EDataSetError(dataSetError(QStringLiteral("Index '%1' not found").arg(name)));
    } else if (!fieldNames.isEmpty()) {
        // The new index is found or built before the old ad hoc index is dropped, so a throw
        // leaves the previous selection in place.
        adHoc = &m_store->AddIndex(TKeldIndexDefs::FromIndexFieldNames(fieldNames));
        index = adHoc;
    }
    dropAdHocIndex();
    m_index = index;
    m_adHocIndex = adHoc;
    // Only one of name and field names is kept, matching what was selected; the name comes from
    // the index as the store holds it.
    m_indexName = index && !adHoc ? index->Name() : QString();
    m_indexFieldNames = adHoc ? fieldNames : QString();
    m_rankOrder = nullptr;
}

void TKeldDataSet::SetIndexName(const QString& name) {
    // While closed, only the setting is stored; a named index is looked up at Open.
    if (!Active()) {
        m_indexName = name;
        if (!name.isEmpty())
            m_indexFieldNames.clear();
        return;
    }
    CheckActive();
    CheckBrowseMode();
    selectIndex(name, QString());
    if (m_current != kNoRow)
        m_bof = m_eof = false;
    notifyDataSetChanged();
}

void TKeldDataSet::SetIndexFieldNames(const QString& fields) {
    if (!Active()) {
        if (!fields.isEmpty())
            TKeldIndexDefs::FromIndexFieldNames(fields); // refuses a malformed list now
        m_indexFieldNames = fields;
        if (!fields.isEmpty())
            m_indexName.clear();
        return;
    }
    CheckActive();
    CheckBrowseMode();
    selectIndex(QString(), fields);
    if (m_current != kNoRow)
        m_bof = m_eof = false;
    notifyDataSetChanged();
}

void TKeldDataSet::AddIndex(const QString& name, const QString& fields, TKeldIndexOptions options,
                            const QString& descFields, const QString& caseInsFields) {
    // The definition goes into a copy first, so if Add or building it in the store throws, the
    // dataset's definitions stay as they were.
    TKeldIndexDefs defs = m_indexDefs;
    const TKeldIndexDef& def = defs.Add(name, fields, options, descFields, caseInsFields);
    if (Active()) {
        CheckActive();
        m_store->AddIndex(def);
    }
    m_indexDefs = defs;
}

void TKeldDataSet::DeleteIndex(const QString& name) {
    // A name missing from the dataset's definitions throws even if the store has such an index.
    if (m_indexDefs.IndexOf(name) < 0)
        throw EDataSetError(dataSetError(QStringLiteral("Index '%1' not found").arg(name)));
    if (Active()) {
        CheckActive();
        CheckBrowseMode();
        TKeldRowIndex* index = m_store->FindIndex(name);
        // Deleting the current index falls back to natural order.
        if (index && index == m_index) {
            m_index = nullptr;
            m_indexName.clear();
            m_rankOrder = nullptr;
        }
        m_store->RemoveIndex(index);
        notifyDataSetChanged();
    } else if (m_indexName.compare(name, Qt::CaseInsensitive) == 0) {
        m_indexName.clear();
    }
    m_indexDefs.Remove(name);
}

QStringList TKeldDataSet::GetIndexNames() const {
    QStringList names;
    for (const TKeldIndexDef& def : m_indexDefs)
        names.append(def.Name);
    return names;
}

// ---- Searching -----------------------------------------------------------------------------

// Search values as cells of the fields. Text keys are not held to the field size: a longer text
// simply matches nothing.
TKeldRecordBuffer TKeldDataSet::keyCells(const std::vector<int>& fields,
                                         const QVariantList& values) const {
    TKeldRecordBuffer key;
    key.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const TKeldFieldDef& def = m_store->FieldDefs()[fields[i]];
        const QVariant& value = values[qsizetype(i)];
        // Non-null text values skip CellFromVariant and keep the string as given. Null or invalid
        // values and all other types go through CellFromVariant.
        if (IsTextFieldType(def.DataType) && value.isValid() && !value.isNull()) {
            TKeldCell cell;
            cell.Null = false;
            cell.Text = value.toString();
            key.push_back(std::move(cell));
        } else {
            key.push_back(CellFromVariant(def, value));
        }
    }
    return key;
}

bool TKeldDataSet::rowMatches(quint32 row, const std::vector<int>& fields,
                              const TKeldRecordBuffer& key, TKeldLocateOptions options) const {
    const bool caseInsensitive = options.testFlag(loCaseInsensitive);
    for (size_t i = 0; i < fields.size(); ++i) {
        const int field = fields[i];
        const TKeldCell& cell = key[i];
        // A partial key applies only to non-null text keys: the row's text must start with the
        // key, and a null row never matches. Every other pair must compare equal.
        if (options.testFlag(loPartialKey) && !cell.Null &&
            IsTextFieldType(m_store->FieldDefs()[field].DataType)) {
            if (m_store->IsNull(row, field) ||
                !m_store->TextValue(row, field)
                     .StartsWith(TKeldTextView::Of(cell.Text),
                                 caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive))
                return false;
        } else if (m_store->CompareCellToRow(cell, row, field, caseInsensitive) != 0) {
            return false;
        }
    }
    return true;
}

bool TKeldDataSet::Locate(const QString& fieldNames, const QVariantList& values,
                          TKeldLocateOptions options) {
    CheckActive();
    CheckBrowseMode();
    std::vector<int> fields;
    for (const QString& name : TKeldIndexDefs::SplitFieldNames(fieldNames))
        fields.push_back(FieldByName(name)->Index());
    // No fields, or a count mismatch, throws; e.g. "CustNo;Name" with one value.
    if (fields.empty() || qsizetype(fields.size()) != values.size())
        throw EDataSetError(dataSetError(QStringLiteral("Locate: %1 fields (\"%2\") but %3 values")
                                             .arg(fields.size())
                                             .arg(fieldNames)
                                             .arg(values.size())));
    const TKeldRecordBuffer key = keyCells(fields, values);

    // The current index answers when it starts with these fields and compares them the same way.
    bool useIndex =
        m_index && !options.testFlag(loPartialKey) && m_index->Keys().size() >= fields.size();
    for (size_t i = 0; useIndex && i < fields.size(); ++i) {
        const TKeldRowIndex::KeyField& keyField = m_index->Keys()[i];
        useIndex = keyField.Field == fields[i] &&
                   (!IsTextFieldType(keyField.Type) ||
                    keyField.CaseInsensitive == options.testFlag(loCaseInsensitive));
    }
    const TKeldRowList& rows = order();
    if (useIndex) {
        const int count = int(fields.size());
        // Starts at the rank LowerBound gives and scans while rows compare equal to the key. The
        // first visible one is taken, and the first row that differs ends the search.
        for (qsizetype rank = m_index->LowerBound(key, count); rank < rows.Size(); ++rank) {
            const quint32 row = rows.At(rank);
            if (m_index->CompareKeyToRow(key, count, row) != 0)
                break;
            if (isVisible(row)) {
                moveToFound(row);
                return true;
            }
        }
        return false;
    }
    // Otherwise each row of the current order is tested, so the first match in display order is
    // found.
    for (qsizetype rank = 0; rank < rows.Size(); ++rank) {
        const quint32 row = rows.At(rank);
        if (rowMatches(row, fields, key, options) && isVisible(row)) {
            moveToFound(row);
            return true;
        }
    }
    return false;
}

bool TKeldDataSet::Locate(const QString& fieldName, const QVariant& value,
                          TKeldLocateOptions options) {
    return Locate(fieldName, QVariantList{value}, options);
}

TKeldRecordBuffer TKeldDataSet::currentIndexKey(const QVariantList& values,
                                                const QString& operation) {
    CheckActive();
    CheckBrowseMode();
    if (!m_index)
        throw EDataSetError(dataSetError(QStringLiteral("No index currently active")));
    const auto& keys = m_index->Keys();
    // One value up to the index's key count; fewer values match on the leading key fields only.
    if (values.isEmpty() || values.size() > qsizetype(keys.size()))
        throw EDataSetError(
            dataSetError(QStringLiteral("%1: the index has %2 fields, %3 values given")
                             .arg(operation)
                             .arg(keys.size())
                             .arg(values.size())));
    std::vector<int> fields;
    for (qsizetype i = 0; i < values.size(); ++i)
        fields.push_back(keys[i].Field);
    return keyCells(fields, values);
}

bool TKeldDataSet::FindKey(const QVariantList& values) {
    const TKeldRecordBuffer key = currentIndexKey(values, QStringLiteral("FindKey"));
    // Only the first count key fields are compared, so a short key finds the first visible row of
    // a range.
    const int count = int(values.size());
    const TKeldRowList& rows = m_index->Rows();
    for (qsizetype rank = m_index->LowerBound(key, count); rank < rows.Size(); ++rank) {
        const quint32 row = rows.At(rank);
        if (m_index->CompareKeyToRow(key, count, row) != 0)
            break;
        if (isVisible(row)) {
            moveToFound(row);
            return true;
        }
    }
    return false;
}

void TKeldDataSet::FindNearest(const QVariantList& values) {
    const TKeldRecordBuffer key = currentIndexKey(values, QStringLiteral("FindNearest"));
    // Goes to the first visible record at or after the key's position; past the end, to the last
    // visible record. With nothing visible the cursor stays.
    qsizetype rank = seekVisible(m_index->LowerBound(key, int(values.size())), 1);
    if (rank < 0)
        rank = seekVisible(order().Size() - 1, -1);
    if (rank >= 0)
        moveToFound(order().At(rank));
}

// ---- Filter and bookmarks ------------------------------------------------------------------

void TKeldDataSet::SetFiltered(bool filtered) {
    if (!Active()) {
        // While closed, only the flag is stored.
        m_filtered = filtered;
        return;
    }
    CheckActive();
    CheckBrowseMode();
    m_filtered = filtered;
    // Changing the filter moves to the first visible record.
    First();
}

TKeldBookmark TKeldDataSet::GetBookmark() const {
    // There is no bookmark while closed, with no current record, or while inserting, since the new
    // record has no row yet.
    if (!Active() || m_current == kNoRow || m_state == dsInsert)
        return TKeldBookmark();
    // While editing, the bookmark names the row being edited.
    return TKeldBookmark{m_store->Epoch(), m_state == dsEdit ? m_editRow : m_current};
}

bool TKeldDataSet::BookmarkValid(const TKeldBookmark& bookmark) const {
    // Valid only for the same store epoch, for a row still live, and for a row the filter shows.
    return Active() && !bookmark.IsNull() && bookmark.Epoch == m_store->Epoch() &&
           m_store->IsLive(bookmark.Row) && isVisible(bookmark.Row);
}

void TKeldDataSet::GotoBookmark(const TKeldBookmark& bookmark) {
    CheckActive();
    CheckBrowseMode();
    if (!BookmarkValid(bookmark))
        throw EDataSetError(dataSetError(QStringLiteral("Record not found")));
    moveToFound(bookmark.Row);
}
