/*
 * Turns key presses and typed characters into the recorder's text notation, appending to a line
 * the caller builds up. Named keys come from a fixed table plus F1 to F10. The modifier marks go
 * in front of the name or character, and nothing is appended while RecorderOn is off.
 */
#include "KeldKeyNotation.h"

#include "KeldRecorderSwitches.h"

namespace {
struct NamedKey {
    int Key;
    const char* Name;
};

// The keys that have a name, with the names the script uses.
constexpr NamedKey namedKeys[] = {
    {Qt::Key_Backspace, "[BS]"}, {Qt::Key_Tab, "[Tab]"},       {Qt::Key_Backtab, "[Tab]"},
    {Qt::Key_Return, "[Enter]"}, {Qt::Key_Enter, "[Enter]"},   {Qt::Key_CapsLock, "[Caps]"},
    {Qt::Key_Escape, "[Esc]"},   {Qt::Key_PageUp, "[PageUp]"}, {Qt::Key_PageDown, "[PageDown]"},
    {Qt::Key_End, "[End]"},      {Qt::Key_Home, "[Home]"},     {Qt::Key_Left, "[Left]"},
    {Qt::Key_Up, "[Up]"},        {Qt::Key_Right, "[Right]"},   {Qt::Key_Down, "[Down]"},
    {Qt::Key_Insert, "[Ins]"},   {Qt::Key_Delete, "[Del]"},
};

// The function keys with a name: F1 to F10.
constexpr int namedFunctionKeys = 10;

// Each mark is prepended, so the last one added ends up first. Ctrl, Shift and Alt together give
// "~!^" before the text.
QString withMarks(QString text, Qt::KeyboardModifiers Shift) {
    if (Shift & Qt::ControlModifier)
        text.prepend(QLatin1Char('^'));
    if (Shift & Qt::ShiftModifier)
        text.prepend(QLatin1Char('!'));
    if (Shift & Qt::AltModifier)
        text.prepend(QLatin1Char('~'));
    return text;
}
} // namespace

QString KeyName(int Key) {
    // The table is searched before the function-key range. The first match wins.
    for (const NamedKey& named : namedKeys) {
        if (named.Key == Key)
            return QString::fromLatin1(named.Name);
    }
    // The bound stops before F1 + 10. F10 gives "[F10]", while F11 falls outside and gets no name.
    if (Key >= Qt::Key_F1 && Key < Qt::Key_F1 + namedFunctionKeys)
        return QStringLiteral("[F%1]").arg(Key - Qt::Key_F1 + 1);
    return {};
}

void KeyNotation(int Key, Qt::KeyboardModifiers Shift, QString& Line) {
    // The marks are appended even when KeyName is empty, so a nameless key with Ctrl adds just
    // "^".
    if (RecorderOn)
        Line += withMarks(KeyName(Key), Shift);
}

void CharNotation(const QString& Char, Qt::KeyboardModifiers Shift, QString& Line) {
    if (RecorderOn)
        Line += withMarks(Char, Shift);
}
