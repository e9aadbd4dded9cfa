/*
 * Keeps buttons and their enabled flags in one growing array. Add appends, and the getters and
 * SetEnabled first check the index against the count.
 */
#include "KeldButtonList.h"

#include <QPushButton>
#include <algorithm>

bool TKeldButtonList::Add(QPushButton* AButton, bool AEnabled) {
    if (FCount >= MaxCount)
        return false;
    // A full array is replaced by one 16 entries longer, capped at MaxCount. At 8192 entries the
    // next Add grows it to 8193.
    if (FCount == FCapacity) {
        const int capacity = std::min<int>(FCapacity + Growth, MaxCount);
        auto grown = std::make_unique<Entry[]>(capacity);
        // The existing entries are moved across before the old array is freed.
        std::move(FList.get(), FList.get() + FCount, grown.get());
        FList = std::move(grown);
        FCapacity = quint16(capacity);
    }
    FList[FCount] = {AButton, AEnabled};
    ++FCount;
    return true;
}

QPushButton* TKeldButtonList::GetButton(int Index) const {
    return valid(Index) ? FList[Index].Button.data() : nullptr;
}

bool TKeldButtonList::GetEnabled(int Index) const {
    return valid(Index) && FList[Index].Enabled;
}

void TKeldButtonList::SetEnabled(int Index, bool Value) {
    if (valid(Index))
        FList[Index].Enabled = Value;
}
