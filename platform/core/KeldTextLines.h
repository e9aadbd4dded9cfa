#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A text file held as a list of lines, read and written the way the suite's setting files expect.
//
// Reading recognises a byte-order mark (UTF-8, UTF-16 LE or BE); a file without one is in the
// system's ANSI code page (see AnsiCodePageName()), which has to be one the platform knows. Lines
// end with CR LF, LF or CR; a line end after the last line does not make an extra empty line. Only
// regular files (or symbolic links to them) are read.
//
// Writing uses the encoding the file was read with, writes the mark again when there was one and
// puts CR LF after every line, the last one included. Bytes survive a rewrite exactly: a line whose
// text is unchanged since loading is written back byte for byte, and bytes the decoder cannot read
// are held in the text as the code points U+DC00 + byte, which turn back into those bytes when a
// changed line is written. The odd last byte of a UTF-16 file of odd length belongs to no line
// and stays the file's last byte. The file is replaced atomically (WriteFileAtomically).
class KeldTextLines {
public:
    enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };

    KeldTextLines() = default;
    explicit KeldTextLines(QStringList lines, Encoding encoding = Encoding::Ansi);

    // Throws EFOpenError when the file cannot be read or is no regular file, ECodePageError when
    // it has no byte-order mark and the ANSI code page is one the platform does not know.
    static KeldTextLines load(const QString& path);
    // Parses file contents already in memory; throws ECodePageError as load() does.
    // `pathForErrors` is only named in errors.
    static KeldTextLines fromBytes(const QByteArray& bytes,
                                   const QString& pathForErrors = QString());

    // Throws EFCreateError, EEncodingError or ECodePageError (as load()); the old file is then
    // intact.
    void save(const QString& path) const;
    QByteArray toBytes(const QString& pathForErrors = QString()) const;

    QStringList& lines() { return m_lines; }
    const QStringList& lines() const { return m_lines; }
    Encoding encoding() const { return m_encoding; }
    bool hasByteOrderMark() const { return m_encoding != Encoding::Ansi; }
    // The encoding's name as errors give it: "UTF-8", "UTF-16LE", "UTF-16BE" or the code page's.
    QString encodingName() const;
    // False when what was loaded is not text in its encoding at all: it holds a NUL character (a
    // binary file, or UTF-16 without a byte-order mark read in a code page), or it has characters
    // and not one of them could be decoded.
    bool holdsText() const;

private:
    QStringList m_lines;
    Encoding m_encoding = Encoding::Ansi;
    // The lines as loaded: their decoded text and their bytes without the line end.
    QStringList m_loadedLines;
    QList<QByteArray> m_loadedBytes;
    // The odd last byte of a UTF-16 file of odd length; empty otherwise.
    QByteArray m_trailingByte;
};

// The name of the system's ANSI code page: KEP_ANSI_CODEPAGE when set, else "windows-1250".
QString AnsiCodePageName();
