/*
 * Runs the keplexicon command line. RunKeplexicon parses the arguments, then either imports a
 * listing into a translation file or lexicon, or exports one of those files as a listing. An
 * import reads, parses and checks every row before it opens the target, so a refused row leaves
 * the target untouched. EKeldError failures become a message on err and exit status 1, while
 * argument errors print the usage and give 2.
 */
#include "KeplexiconCommand.h"

#include "KeldAtomicFile.h"
#include "KeldExceptions.h"
#include "KeldLexicon.h"
#include "KeldLexiconKey.h"
#include "KeldRegularFile.h"
#include "KeldTranslationListing.h"
#include "KeldXMLControlWriterT.h"

#include <QFile>
#include <QHash>

namespace {
const char* const usage = "usage: keplexicon import [--new] LISTING FILE\n"
                          "       keplexicon export [--lexicon] FILE [LISTING]\n";

// The message starts with the listing file and line, e.g. "list.txt:12: the text ...".
[[noreturn]] void refuse(const QString& listingFile, int line, const QString& reason) {
    throw EKeldError(QStringLiteral("%1:%2: %3").arg(listingFile).arg(line).arg(reason));
}

// A row the file would leave out, or whose text another row of the listing would replace, is a
// mistake in the listing: it is refused with its line before anything is written.
void checkRows(const TKeldListing& listing, const QString& listingFile) {
    // Translation rows only need a text the file keeps; the key checks below apply to lexicon
    // listings only.
    if (listing.ListingKind == TKeldListing::Translation) {
        for (qsizetype i = 0; i < listing.Rows.size(); ++i) {
            if (NeverTranslated(listing.Rows[i].Trad, TKeldTextUse::TranslationWrite))
                refuse(listingFile, listing.Lines[i],
                       QStringLiteral("the text \"%1\" is never translated, so a translation "
                                      "file does not keep it")
                           .arg(listing.Rows[i].Trad));
        }
        return;
    }
    QHash<QString, qsizetype> rowOfKey;
    for (qsizetype i = 0; i < listing.LexiconRows.size(); ++i) {
        const auto& [phrase, text] = listing.LexiconRows[i];
        if (NeverTranslated(text, TKeldTextUse::LexiconWrite))
            refuse(listingFile, listing.Lines[i],
                   QStringLiteral("the text \"%1\" is never translated, so a lexicon does not "
                                  "keep it")
                       .arg(text));
        // Two phrases are the same lexicon entry when their normalised keys match, so duplicates
        // are found by key, not by phrase text.
        const QString key = NormaliseLexiconKey(phrase);
        if (key.isEmpty())
            refuse(listingFile, listing.Lines[i],
                   QStringLiteral("the phrase \"%1\" has no lexicon key").arg(phrase));
        // Repeating a key with the same text is allowed; only a differing text is refused, naming
        // the latest earlier line that used the key.
        const qsizetype earlier = rowOfKey.value(key, -1);
        if (earlier >= 0 && listing.LexiconRows[earlier].second != text)
            refuse(listingFile, listing.Lines[i],
                   QStringLiteral("the phrase \"%1\" has the lexicon key %2 of line %3 (\"%4\"), "
                                  "with another text; a lexicon keeps one text a key")
                       .arg(phrase, key)
                       .arg(listing.Lines[earlier])
                       .arg(listing.LexiconRows[earlier].first));
        rowOfKey.insert(key, i);
    }
}

void importListing(const QString& listingFile, const QString& target, bool fresh) {
    const QByteArray bytes = ReadRegularFile(listingFile);
    const TKeldListing listing =
        KeldTranslationListing::Read(QString::fromUtf8(bytes), listingFile);
    checkRows(listing, listingFile);
    if (listing.ListingKind == TKeldListing::Lexicon) {
        // `fresh` is passed to AtFile so --new starts the lexicon without the file's entries.
        auto lexicon = TKeldLexicon::AtFile(target, fresh);
        for (const auto& [key, text] : listing.LexiconRows)
            lexicon->Write(key, text);
        lexicon->Flush(false);
        return;
    }
    TKeldXMLControlWriterT writer;
    writer.SetFileName(target);
    // Clear comes after SetFileName, so the existing file is still loaded and checked, then its
    // rows are dropped and only the listing's rows are written.
    if (fresh)
        writer.Clear();
    for (const TKeldTranslationRow& row : listing.Rows)
        writer.WriteProperty(row.Obj, row.Prop, row.Trad);
    writer.Flush();
}

QString exportFile(const QString& file, bool lexicon) {
    TKeldListing listing;
    if (lexicon) {
        // A missing lexicon is refused here with EFOpenError, before AtFile opens it.
        if (!QFile::exists(file))
            throw EFOpenError(file, QStringLiteral("No such file."));
        listing.ListingKind = TKeldListing::Lexicon;
        listing.LexiconRows = TKeldLexicon::AtFile(file, false)->Rows();
    } else {
        listing.Rows = KeldTranslationListing::ReadTranslationFile(file);
    }
    return KeldTranslationListing::Write(listing);
}
} // namespace

int RunKeplexicon(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QStringList args = arguments;
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    // Each flag is removed wherever it stands, and only for its own command, before the remaining
    // arguments are counted.
    const bool fresh =
        command == QLatin1String("import") && args.removeAll(QStringLiteral("--new")) > 0;
    const bool lexicon =
        command == QLatin1String("export") && args.removeAll(QStringLiteral("--lexicon")) > 0;
    // Example: "import --new a.lst f.xml" leaves two arguments once the flag is removed, so
    // importing and fresh are both true.
    const bool importing = command == QLatin1String("import") && args.size() == 2;
    const bool exporting =
        command == QLatin1String("export") && (args.size() == 1 || args.size() == 2);
    if (!importing && !exporting) {
        err << usage;
        return 2;
    }
    try {
        if (importing) {
            importListing(args[0], args[1], fresh);
            return 0;
        }
        const QString text = exportFile(args[0], lexicon);
        // With a second argument the listing goes to that file as UTF-8 bytes, written atomically;
        // otherwise it goes to out.
        if (args.size() == 2)
            WriteFileAtomically(args[1], text.toUtf8());
        else
            out << text;
        return 0;
    } catch (const EKeldError& error) {
        err << "keplexicon: " << error.message() << '\n';
        return 1;
    }
}
