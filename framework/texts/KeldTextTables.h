#pragma once

#include "KeldMLCtrl32.h"
#include "KeldTextTable.h"

// The text tables of the suite's other units. They are created empty here; each unit adds the
// entries it shows.
class TMl1 : public TKeldTextTable {
    Q_OBJECT

public:
    explicit TMl1(QObject* parent = nullptr);
};

class TMl2 : public TKeldTextTable {
    Q_OBJECT

public:
    explicit TMl2(QObject* parent = nullptr);
};

class TMl3 : public TKeldTextTable {
    Q_OBJECT

public:
    explicit TMl3(QObject* parent = nullptr);
};

class TMl4 : public TKeldTextTable {
    Q_OBJECT

public:
    explicit TMl4(QObject* parent = nullptr);
};

class TMl5 : public TKeldTextTable {
    Q_OBJECT

public:
    explicit TMl5(QObject* parent = nullptr);
};

// The one instance of each table; null before CreateTextTables and after FreeTextTables.
inline TMLCtrl32* MLCtrl32 = nullptr;
inline TMl1* Ml1 = nullptr;
inline TMl2* Ml2 = nullptr;
inline TMl3* Ml3 = nullptr;
inline TMl4* Ml4 = nullptr;
inline TMl5* Ml5 = nullptr;

// Start-up: creates the tables that do not exist yet (a table that exists is kept with its texts)
// and copies the message texts from MLCtrl32 (RefreshMessageTexts).
void CreateTextTables();
// Frees the tables and sets their references to null. The message texts keep their values.
void FreeTextTables();

// Copies the captions of the message buttons, the help and close captions and the four default
// titles from MLCtrl32 into the message function's variables (KeldMessageTexts.h); translation
// calls it after translating the table. Does nothing while MLCtrl32 does not exist.
void RefreshMessageTexts();
