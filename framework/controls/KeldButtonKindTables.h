#pragma once

#include "KeldButtonKind.h"

#include <QString>
#include <array>

// The results a button gives the modal form it closes.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrHelp = 9,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14,
};

// The first kinds carry a default caption, a default modal result and an icon of the coloured
// icon strips; kinds from KindTableCount on have none of them.
inline constexpr int KindTableCount = 108;

// True for a kind that has an entry in ButtonKindCaptions and ButtonKindIcons.
constexpr bool HasKindDefaults(TKeldButtonKind kind) {
    return kind < KindTableCount;
}

struct TKeldKindCaption {
    QString Caption;
    int ModalResult = mrNone;
};

// The default caption and modal result of the first kinds. Not constant: at start-up the texts
// lexicon puts its translations in place of the message-dialog kinds' captions.
extern std::array<TKeldKindCaption, KindTableCount> ButtonKindCaptions;

// The cell (32 × 32) of the kind's icon in the coloured icon strips; -1 for none.
extern const std::array<int, KindTableCount> ButtonKindIcons;

// The icon cell of any kind: -1 for a kind past the table.
int ButtonKindIcon(TKeldButtonKind kind);
