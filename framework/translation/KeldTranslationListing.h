#pragma once

#include <QList>
#include <QString>
#include <utility>

// Text listings of translation files and lexicons, for review and for translators: UTF-8 lines of
// tab-separated cells under a header line, "Obj<TAB>Prop<TAB>Trad" for a translation file and
// "Key<TAB>Text" for a lexicon. In a cell, "\t", "\n", "\r" and "\\" stand for a tab, a line feed,
// a carriage return and a backslash. Blank lines and lines starting with "#" are comments.
struct TKeldTranslationRow {
    QString Obj;
    int Prop = 0;
    QString Trad;
    friend bool operator==(const TKeldTranslationRow&, const TKeldTranslationRow&) = default;
};

struct TKeldListing {
    enum Kind { Translation, Lexicon };
    Kind ListingKind = Translation;
    QList<TKeldTranslationRow> Rows;                // a translation file's rows
    QList<std::pair<QString, QString>> LexiconRows; // a lexicon's (key, text) rows
    QList<int> Lines; // the line of each row in the listing read (1 for the first line)
};

namespace KeldTranslationListing {
// Reads a listing; `name` is named in errors. Throws EKeldError "name:line: reason" for a missing
// or unknown header, a line with another number of cells, a kind that is not 1, 2 or 3, or an
// escape it does not know.
TKeldListing Read(const QString& text, const QString& name);
QString Write(const TKeldListing& listing);

// The rows of a translation file, in key order (KeldTranslationFile::Load's errors).
QList<TKeldTranslationRow> ReadTranslationFile(const QString& fileName);
} // namespace KeldTranslationListing
