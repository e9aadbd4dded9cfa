#pragma once

#include <QString>
#include <array>

// The texts the message function puts on its buttons and in its title strip. They are copied from
// the framework's text table when the tables are created (CreateTextTables) and again after the
// table is translated (RefreshMessageTexts); until then they are empty.

inline QString MsgButtonYes;      // "&Da"
inline QString MsgButtonNo;       // "&Nu"
inline QString MsgButtonOK;       // "O&K"
inline QString MsgButtonCancel;   // "&Renunt"
inline QString MsgButtonAbort;    // "&Abandon"
inline QString MsgButtonRetry;    // "&Retry"
inline QString MsgButtonIgnore;   // "&Ignora"
inline QString MsgButtonAll;      // "&Toate"
inline QString MsgButtonYesToAll; // "Toate=DA"
inline QString MsgButtonNoToAll;  // "Toate=NU"
inline QString MsgButtonHelp;     // "S&faturi"
inline QString MsgButtonClose;    // "&Inchide"

// The title of a message shown without one, by message kind: 0 warning ("Atentie !"), 1 error
// ("Eroare !"), 2 information ("Informatie :"), 3 confirmation ("Confirma :").
inline std::array<QString, 4> DefaultTitles;
