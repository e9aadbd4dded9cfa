/*
 * Builds the per-kind default tables once, during static initialisation. makeCaptions
 * value-initialises every entry, so kinds it does not set keep an empty caption and mrNone;
 * makeIcons fills every cell with -1 before setting the listed kinds. Both are indexed directly by
 * the kind value, so every kind written must be below KindTableCount. ButtonKindCaptions is left
 * writable for later replacement of captions, while ButtonKindIcons is constant. ButtonKindIcon
 * adds the guard for kinds past the tables.
 */
#include "KeldButtonKindTables.h"

namespace {
std::array<TKeldKindCaption, KindTableCount> makeCaptions() {
    std::array<TKeldKindCaption, KindTableCount> table{};
    auto set = [&table](TKeldButtonKind kind, const char* caption, int result) {
        // The "&" in each caption is stored as written.
        table[kind] = {QString::fromUtf8(caption), result};
    };
    set(mkFirst, "f", mrNone);
    set(mkPrev, "&p", mrNone);
    set(mkNext, "&u", mrNone);
    set(mkAdd, "&Adaug", mrNone);
    set(mkDelete, "&Sterg", mrNone);
    set(mkRecord, "&Jurnal", mrNone);
    set(mkView, "&w", mrNone);
    set(mkPrint, "&Listare", mrNone);
    set(mkOK, "O&K", mrOk);
    set(mkCancel, "&Renunt", mrCancel);
    set(mkHelp, "S&faturi", mrNone);
    set(mkYes, "&Da", mrYes);
    set(mkNo, "&Nu", mrNo);
    set(mkClose, "I&esire", mrCancel);
    set(mkAbort, "&Abandon", mrAbort);
    set(mkRetry, "&Retry", mrRetry);
    set(mkIgnore, "&Ignora", mrIgnore);
    set(mkAll, "&Toate", mrAll);
    set(mkEdit, "&Modific", mrNone);
    set(mkAnalitic, "Analiti&c", mrNone);
    set(mkDetalii, "&Detalii", mrNone);
    set(mkKeldor, "Keld&or", mrNone);
    set(mkSave, "Salve&z", mrNone);
    set(mkMail, "E&Mail", mrNone);
    set(mkYesToAll, "Toate=DA", mrYesToAll);
    set(mkNoToAll, "Toate=NU", mrNoToAll);
    return table;
}

std::array<int, KindTableCount> makeIcons() {
    std::array<int, KindTableCount> table;
    table.fill(-1);
    // Kind to icon-cell pairs; each cell is a position in the icon strips.
    const std::pair<TKeldButtonKind, int> icons[] = {
        {mkDelete, 41},      {mkView, 43},    {mkPrint, 37},   {mkHelp, 0},       {mkNo, 4},
        {mkRetry, 27},       {mkAll, 10},     {mkEdit, 12},    {mkAnalitic, 6},   {mkSave, 26},
        {mkConfig, 28},      {mkStoc, 7},     {mkIntr, 16},    {mkTransf, 18},    {mkIes, 17},
        {mkBani, 19},        {mkMail, 42},    {mkGrafic, 21},  {mkFoaie, 14},     {mkCeas, 11},
        {mkBlueDetalii, 20}, {mkBlueEkiv, 5}, {mkBlueInfo, 8}, {mkSagLeft, 3},    {mkSagRight, 2},
        {mkCodBare, 23},     {mkGuys, 15},    {mkLupa, 35},    {mkDiskIn, 31},    {mkDiskOut, 32},
        {mkSuport, 1},       {mkBlocaj, 9},   {mkClock, 13},   {mkConstante, 22}, {mkMainExit, 25},
        {mkExit, 24},        {mkPivot, 29},   {mkSuplim, 30},  {mkColor1, 33},    {mkColor2, 34},
        {mkLupa1, 36},       {mkEtaj, 38},    {mkPie, 39},     {mkX1, 40},
    };
    for (const auto& [kind, cell] : icons)
        table[kind] = cell;
    return table;
}
} // namespace

std::array<TKeldKindCaption, KindTableCount> ButtonKindCaptions = makeCaptions();
const std::array<int, KindTableCount> ButtonKindIcons = makeIcons();

int ButtonKindIcon(TKeldButtonKind kind) {
    // A kind past the table returns -1 without reading the array: kind 200 gives -1.
    return HasKindDefaults(kind) ? ButtonKindIcons[kind] : -1;
}
