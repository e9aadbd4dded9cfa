#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A text file held as a list of lines, read and written the way the suite's setting files expect.
//
// Reading recognises a byte-order mark (UTF-8, UTF-16 LE or BE); a file without one is in the
// system's ANSI code page (see AnsiCodePageName()), which has to be one the platform knows. Lines
// end with CR LF, LF or CR; a line end after the last line does not make an extra empty line.
//
// Writing uses the encoding the file was read with, writes the mark again when there was one and
// puts CR LF after every line, the last one included. A line whose text is unchanged since loading
// is written back byte for byte, so bytes that do not decode cleanly survive a rewrite. The file is
// replaced atomically (WriteFileAtomically).
class KeldTextLines {
public:
    enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };

    KeldTextLines() = default;
    explicit KeldTextLines(QStringList lines, Encoding encoding = Encoding::Ansi);

    // Throws EFOpenError when the file cannot be read, ECodePageError when it has no byte-order
    // mark and the ANSI code page is one the platform does not know.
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

private:
    QStringList m_lines;
    Encoding m_encoding = Encoding::Ansi;
    // The lines as loaded: their decoded text and their bytes without the line end.
    QStringList m_loadedLines;
    QList<QByteArray> m_loadedBytes;
};

// The name of the system's ANSI code page: KEP_ANSI_CODEPAGE when set, else "windows-1250".
QString AnsiCodePageName();
