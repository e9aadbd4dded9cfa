/*
 * Gathers the texts of a form for translation and stores the user's translations. offered builds
 * each row from the design-language file, the form's remembered designed texts, the
 * current-language file and, when none is stored, the lexicon's proposal. ConfirmAll checks every
 * edit first. It then writes the current-language file and, outside the design language, the
 * design-language file beside it. Finally it applies the texts to the components and teaches the
 * lexicon.
 */
#include "KeldObjectTranslation.h"

#include "KeldExceptions.h"
#include "KeldForms.h"
#include "KeldLexicon.h"
#include "KeldTranslationFile.h"
#include "KeldTranslationFolders.h"
#include "KeldTranslationSwitches.h"
#include "KeldXMLControlReaderT.h"
#include "KeldXMLControlWriterT.h"

#include <QRegularExpression>
#include <QSet>
#include <memory>

namespace {
std::unique_ptr<TKeldXMLControlReaderT> readerOf(const QString& formName, const QString& language) {
    auto reader = std::make_unique<TKeldXMLControlReaderT>();
    // The path is built from the form's name and the language, so each language has its own file.
    reader->SetFileName(KeldTranslationFile::PathFor(formName, language));
    return reader;
}

qsizetype lineCount(const QString& text) {
    // Counts the parts the split gives: "a\r\nb" gives 2, and an empty text gives 1, since split
    // returns one empty part.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return text.split(breaks).size();
}
} // namespace

TKeldObjectTranslation::TKeldObjectTranslation(TKeldForm& form, TKeldLexicon* lexicon)
    : m_form(form)
    , m_lexicon(lexicon) {}

QString TKeldObjectTranslation::KindName(int kind) {
    switch (kind) {
    case KeldTranslationFile::kCaption:
        return QStringLiteral("Caption");
    case KeldTranslationFile::kHint:
        return QStringLiteral("Hint");
    default:
        return QStringLiteral("Text");
    }
}

QList<TKeldTextToTranslate>
TKeldObjectTranslation::offered(const QList<TKeldComponentText>& texts) const {
    QList<TKeldTextToTranslate> result;
    // In the design language the form already shows designed texts, so the source stays the
    // component's current text.
    const bool designed = CurrentLanguage == DesignLanguage;
    const auto sources = readerOf(m_form.objectName(), DesignLanguage);
    const auto translations = readerOf(m_form.objectName(), CurrentLanguage);
    for (const TKeldComponentText& text : texts) {
        if (text.Text.isEmpty())
            continue;
        // Source starts as the text the component shows, and Translation starts empty.
        TKeldTextToTranslate item{text, text.Key + QLatin1Char('.') + KindName(text.Kind),
                                  text.Text, QString()};
        // While the form shows translated texts, the designed text is the one stored beside the
        // translation, else the one the form showed before it was translated.
        QString source = sources->Stored(text.Key, text.Kind);
        if (source.isEmpty())
            source = m_form.DesignedTexts.value({text.Key, text.Kind});
        if (!designed && !source.isEmpty())
            item.Source = source;
        item.Translation = translations->Stored(text.Key, text.Kind);
        if (item.Translation.isEmpty() && m_lexicon) {
            // Source is also passed as the second argument; a result equal to Source counts as no
            // proposal, so an unchanged text is never marked Proposed.
            const QString proposed = m_lexicon->Find(item.Source, item.Source);
            if (proposed != item.Source) {
                item.Translation = proposed;
                item.Proposed = true;
            }
        }
        result.append(item);
    }
    return result;
}

QList<TKeldTextToTranslate> TKeldObjectTranslation::TextsOf(QObject* component) const {
    return offered(ComponentTexts(component, m_form));
}

QList<TKeldTextToTranslate> TKeldObjectTranslation::TextsOfForm() const {
    QList<TKeldComponentText> texts = ComponentTexts(&m_form, m_form);
    // Searches all descendants, nested ones included; the form's own texts come first, so they win
    // the duplicate check below.
    for (QObject* component : m_form.findChildren<QObject*>())
        texts += ComponentTexts(component, m_form);
    // One row a stored text: a title bar keeps its caption under the form's own key.
    QSet<std::pair<QString, int>> seen;
    // Keeps only the first text of each (key, kind) and drops empty texts.
    texts.removeIf([&seen](const TKeldComponentText& text) {
        const std::pair<QString, int> key{text.Key, text.Kind};
        if (text.Text.isEmpty() || seen.contains(key))
            return true;
        seen.insert(key);
        return false;
    });
    return offered(texts);
}

void TKeldObjectTranslation::Confirm(const TKeldTextToTranslate& text, const QString& translation) {
    ConfirmAll({{text, translation}});
}

void TKeldObjectTranslation::ConfirmAll(
    const QList<std::pair<TKeldTextToTranslate, QString>>& edits) {
    for (const auto& [text, translation] : edits) {
        // All edits are checked before any file is touched, so one bad item list stores nothing;
        // e.g. a three-line list given a two-line translation throws.
        if (text.Text.IsList && lineCount(translation) != lineCount(text.Text.Text))
            throw EKeldError(
                QStringLiteral("%1 are %2 linii; traducerea trebuie sa aiba tot atatea, nu %3.")
                    .arg(text.Label)
                    .arg(lineCount(text.Text.Text))
                    .arg(lineCount(translation)));
    }
    EnsureMultilangFolders(CurrentLanguage);
    const bool designed = CurrentLanguage == DesignLanguage;
    // Both files are loaded before anything is written, so a load error stops the whole save.
    TKeldXMLControlWriterT translations;
    translations.SetFileName(KeldTranslationFile::PathFor(m_form.objectName(), CurrentLanguage));
    TKeldXMLControlWriterT sources;
    if (!designed)
        sources.SetFileName(KeldTranslationFile::PathFor(m_form.objectName(), DesignLanguage));
    for (const auto& [text, translation] : edits) {
        translations.WriteProperty(text.Text.Key, text.Text.Kind, translation);
        if (!designed)
            sources.WriteProperty(text.Text.Key, text.Text.Kind, text.Source);
    }
    if (!designed)
        sources.Flush();
    translations.Flush();
    bool learned = false;
    for (const auto& [text, translation] : edits) {
        // A component's text is changed only after both files were flushed, and only when the
        // translation differs from what it shows.
        if (translation != text.Text.Text)
            text.Text.Apply(translation);
        // The lexicon learns only translations that differ from their source, and it is flushed
        // once after all edits.
        if (m_lexicon && translation != text.Source) {
            m_lexicon->Write(text.Source, translation);
            learned = true;
        }
    }
    if (learned)
        m_lexicon->Flush(false);
}
