#pragma once

#include <QtGlobal>

// A dataset position that stays on its record: valid while the record lives, whatever index is
// current and whatever happens to other records. It names the record by its row number and the
// store's epoch, so a bookmark of a table that was emptied, reloaded or recreated since, or of
// another table, is recognised as invalid instead of landing on another record.
struct TKeldBookmark {
    quint64 Epoch = 0;
    quint32 Row = 0xFFFFFFFFu;

    bool IsNull() const { return Epoch == 0; }
    friend bool operator==(const TKeldBookmark&, const TKeldBookmark&) = default;
};
