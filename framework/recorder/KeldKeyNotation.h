#pragma once

#include <QString>
#include <Qt>

// The notation of keys in recorded key buffers. Both functions append to `Line`, and only while
// RecorderOn is set.
//
// A key's name is one of "[BS]", "[Tab]", "[Enter]", "[Caps]", "[Esc]", "[PageUp]", "[PageDown]",
// "[End]", "[Home]", "[Left]", "[Up]", "[Right]", "[Down]", "[Ins]", "[Del]" and "[F1]" to
// "[F10]"; every other key (F11 and F12 among them) has none. Shift+Tab, which the toolkit reports
// as the back-tab key, is Tab with Shift. Before the name stand the marks of the modifiers held:
// "~" for Alt, "!" for Shift, "^" for Ctrl, in that order ("~!^[Tab]" with all three). The marks
// are written also for a key without a name.

// The name of `Key` (a Qt::Key), or empty.
QString KeyName(int Key);
// Appends the marks and the name of a key pressed (a key-down).
void KeyNotation(int Key, Qt::KeyboardModifiers Shift, QString& Line);
// Appends the marks and the character (or characters) a key typed.
void CharNotation(const QString& Char, Qt::KeyboardModifiers Shift, QString& Line);
