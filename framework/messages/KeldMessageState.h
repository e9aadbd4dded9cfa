#pragma once

#include <QMap>
#include <QString>

// The switches host programs set to run without a user at the keyboard (all off at start;
// nothing in the framework sets them), and what the message function keeps for the process.

// Every message is answered without being shown (see MsgAutoAnswer), unless the interaction
// recorder is on.
inline bool AutoAnswerMessages = false;
// A message with one button closes by itself after two periods of MessageAutoCloseTenths.
inline bool AutoCloseMessages = false;
// The closing period in tenths of a second; 0 means 300 (30 seconds).
inline int MessageAutoCloseTenths = 0;
// The framework's user name, shown in the message title strip; empty unless a host sets it.
inline QString CurrentUserName;

// The remembered answers: message key -> the modal result given when the user ticked "nu mai
// afisa acest mesaj". Only grows during the process.
inline QMap<QString, int> DontShowList;

// The auto-close period in milliseconds.
inline int MessageAutoClosePeriod() {
    return (MessageAutoCloseTenths > 0 ? MessageAutoCloseTenths : 300) * 100;
}
