#pragma once

#include <QString>

// Asks for one text: Prompt and an edit box 200 wide holding Value (at most 255 characters typed,
// a longer Value is kept whole; shown as "*" when Password), in a KeldPanelDialog titled Caption
// with OK and Cancel. Returns 1 when the user confirmed, and Value is then the edit's text;
// otherwise the dialog's result (2 for Cancel or Esc) and Value stays as it was.
//
// With Encoded, Value is Base64 of the text's UTF-8 bytes both ways: decoded before it is shown,
// encoded when it is given back. A Value that is not valid Base64, or not of UTF-8 text, raises
// EKeldError and nothing is shown, so a damaged value is never edited and written back as
// something else.
int KeldInputBox(const QString& Caption, const QString& Prompt, QString& Value, bool Encoded,
                 bool Password);
