#pragma once

#include <QString>

// Every value a script line carries between single quotes (texts, captions, hints, key buffers,
// items, memo lines, names) goes through ScriptText, so that no value can end its literal or its
// line: each "'" is doubled, and each line break (CR LF, CR or LF) becomes "[Enter]", the key
// notation of the Enter key.
QString ScriptText(const QString& value);

// A caption or hint as recorded: without the hot-key marks "&" and the line breaks "#".
QString ScriptCaption(const QString& caption);
