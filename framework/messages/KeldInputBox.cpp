/*
 * Builds an input panel with a prompt and a line edit, shows it in a panel dialog with OK and
 * Cancel, and writes the edit's text back to Value only on OK. With Encoded, the value is decoded
 * from Base64 UTF-8 first and encoded again on the way out.
 */
#include "KeldInputBox.h"

#include "KeldButtonKindTables.h"
#include "KeldColoredMessageForm.h"
#include "KeldExceptions.h"
#include "KeldImageKinds.h"
#include "KeldPanelDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringDecoder>
#include <algorithm>
#include <memory>

namespace {
constexpr int editWidth = 200;
constexpr int editHeight = 18;
constexpr int maxLength = 255;
constexpr int gap = 5;
constexpr int margin = 8;

QString decoded(const QString& value) {
    // Base64 is ASCII only, so any non-ASCII character is refused before toLatin1 can turn it into
    // other bytes.
    const bool ascii =
        std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray::FromBase64Result result = QByteArray::fromBase64Encoding(
        value.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!ascii || !result)
        throw EKeldError(QStringLiteral("Valoarea nu este Base64 valid: %1").arg(value));
    // Bytes that are not UTF-8 would be shown with replacement characters and written back as
    // those: refused like a damaged value.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(*result);
    if (utf8.hasError())
        throw EKeldError(QStringLiteral("Valoarea nu este text UTF-8 in Base64: %1").arg(value));
    return text;
}
} // namespace

int KeldInputBox(const QString& Caption, const QString& Prompt, QString& Value, bool Encoded,
                 bool Password) {
    // Decoding comes first, so a refused value throws before any widget is made.
    const QString shown = Encoded ? decoded(Value) : Value;
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("InputPanel"));
    SetPanelColor(panel, DefaultMessageColors(mtInformation).DlgColor);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(gap);
    auto* label = new QLabel(Prompt, panel);
    label->setObjectName(QStringLiteral("Prompt"));
    layout->addWidget(label);
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QStringLiteral("Edit"));
    edit->setFixedSize(editWidth, editHeight);
    // What the user types is limited; a longer value given is shown whole, never cut.
    edit->setMaxLength(std::max<int>(maxLength, shown.size()));
    edit->setFrame(false);
    if (Password) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    edit->setText(shown);
    layout->addWidget(edit);

    // The unique_ptr frees the dialog on every return path, Cancel included.
    const std::unique_ptr<TKeldMessageForm> dialog(
        KeldPanelDialog(Caption, panel, {mbOK, mbCancel}, mbOK));
    edit->setFocus();
    const int result = dialog->ShowModal();
    if (result != mrOk)
        return result;
    // With Encoded, the text goes to UTF-8 bytes, then to Base64, and is stored as Latin-1
    // characters.
    Value = Encoded ? QString::fromLatin1(edit->text().toUtf8().toBase64()) : edit->text();
    return mrOk;
}
