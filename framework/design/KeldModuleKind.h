#pragma once

#include <QtGlobal>

// The kinds of module a window belongs to; each has its own design profile (DesignObjs).
// mListe, the list windows, is the only kind whose profile defaults differ from the others'.
enum TKeldModuleKind : quint8 { mDate, mListe, mDocument, mService, mRetail, mRestaurant };

inline constexpr int KeldModuleKindCount = 6;
