/*
 * Creates and frees the six process-wide tables through two helpers that change each global
 * pointer in place. Also copies the framework table's texts into the message variables.
 * RefreshMessageTexts does nothing until CreateTextTables has made MLCtrl32.
 */
#include "KeldTextTables.h"

#include "KeldMessageTexts.h"
#include "KeldMlText.h"

using namespace Qt::StringLiterals;

TMl1::TMl1(QObject* parent)
    : TKeldTextTable(u"Ml1"_s, parent) {}

TMl2::TMl2(QObject* parent)
    : TKeldTextTable(u"Ml2"_s, parent) {}

TMl3::TMl3(QObject* parent)
    : TKeldTextTable(u"Ml3"_s, parent) {}

TMl4::TMl4(QObject* parent)
    : TKeldTextTable(u"Ml4"_s, parent) {}

TMl5::TMl5(QObject* parent)
    : TKeldTextTable(u"Ml5"_s, parent) {}

namespace {
// Takes the global pointer by reference so that the global itself is set; a table that already
// exists keeps its entries.
template <typename Table> void createOnce(Table*& table) {
    if (!table)
        table = new Table;
}

template <typename Table> void freeTable(Table*& table) {
    delete table;
    // Setting the pointer to null means a second FreeTextTables call deletes nothing twice.
    table = nullptr;
}
} // namespace

void CreateTextTables() {
    createOnce(MLCtrl32);
    createOnce(Ml1);
    createOnce(Ml2);
    createOnce(Ml3);
    createOnce(Ml4);
    createOnce(Ml5);
    // Runs after MLCtrl32 exists, so the first call already fills the message variables.
    RefreshMessageTexts();
}

void FreeTextTables() {
    freeTable(MLCtrl32);
    freeTable(Ml1);
    freeTable(Ml2);
    freeTable(Ml3);
    freeTable(Ml4);
    freeTable(Ml5);
}

void RefreshMessageTexts() {
    if (!MLCtrl32)
        return;
    // Every member is used without a null check, so each one must point to an entry.
    MsgButtonYes = MLCtrl32->mlDa->Text();
    MsgButtonNo = MLCtrl32->mlNu->Text();
    MsgButtonOK = MLCtrl32->mlOk->Text();
    MsgButtonCancel = MLCtrl32->mlRenunt->Text();
    MsgButtonAbort = MLCtrl32->mlAbandon->Text();
    MsgButtonRetry = MLCtrl32->mlRetry->Text();
    MsgButtonIgnore = MLCtrl32->mlIgnora->Text();
    MsgButtonAll = MLCtrl32->mlToate->Text();
    MsgButtonYesToAll = MLCtrl32->mlToateda->Text();
    MsgButtonNoToAll = MLCtrl32->mlToatenu->Text();
    MsgButtonHelp = MLCtrl32->mlSfaturi->Text();
    MsgButtonClose = MLCtrl32->mlInchide->Text();
    DefaultTitles = {MLCtrl32->mlAtentie->Text(), MLCtrl32->mlEroare1->Text(),
                     MLCtrl32->mlInformatie->Text(), MLCtrl32->mlConfirma->Text()};
}
