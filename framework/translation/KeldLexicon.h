#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <utility>

class TKeldMemTable;

// A language's lexicon: normalised source phrases (NormaliseLexiconKey) with their translation,
// so that a phrase translated once is offered again elsewhere. The file is the program folder +
// "Multilang/" + language + "/" + name + ".FDS", the name "Lexicon_" + language unless another is
// given; a table with the text fields Key and Text and the index "Unic" on Key.
//
// No text is ever cut: the fields grow to the longest key and text written, and a restructuring
// flush never makes them smaller than the loaded file's.
class TKeldLexicon {
public:
    // Opens the lexicon of `Language`. LoadEmpty, or a missing file, gives an empty table with
    // fields of 3000 characters; otherwise the file is loaded (EFOpenError, EDataSetFileError or
    // EKeldError when it cannot be read or is not a lexicon). Restructure measures the longest key
    // and text while it copies the rows into a new table.
    TKeldLexicon(const QString& Language, bool LoadEmpty, bool Restructure,
                 const QString& FileName = QString());
    // The lexicon kept in the file `filePath` (a listing tool's input or output), with the same
    // loading as above and without restructuring.
    static std::unique_ptr<TKeldLexicon> AtFile(const QString& filePath, bool LoadEmpty);
    ~TKeldLexicon();

    // Adds or replaces the translation of Key. Ignored when Value is a text that is never
    // translated or when Key normalises to nothing.
    void Write(const QString& Key, const QString& Value);
    // The translation of Key; Value when there is none or when Value is never translated.
    QString Find(const QString& Key, const QString& Value) const;
    // Saves the table atomically (EFCreateError when it cannot). Restructure first sets the field
    // sizes to the longest key and text seen, but never below the sizes of the file loaded.
    void Flush(bool Restructure);

    const QString FName;
    const QString Lang;
    // The lexicon's folder, with a trailing separator.
    const QString Path;
    // The file: Path + FName + ".FDS", an existing one found ignoring letter case.
    QString FileName() const;
    // The declared field sizes.
    int KeyLen() const;
    int ValLen() const;
    // The longest key and text seen.
    int MaxKeyLen = 0;
    int MaxValLen = 0;
    int Count() const;
    // Every (key, text) row, in key order.
    QList<std::pair<QString, QString>> Rows() const;

private:
    TKeldLexicon(const QString& name, const QString& language, const QString& path,
                 const QString& file, bool LoadEmpty, bool Restructure);

    const QString m_file;
    std::unique_ptr<TKeldMemTable> LexTbl;
    // The sizes of the file loaded; 0 when none was.
    int FFileKeyLen = 0;
    int FFileValLen = 0;
};
