#pragma once

#include "KeldTextLines.h"

#include <QString>

// The in-memory ini object: a setting file held as lines, in order. Section and key names are
// compared ignoring letter case and blanks around "=" are ignored; lines starting with ";" are
// comments. Writing a value changes only that value's line (or adds one), so the rest of the file,
// comments included, keeps its text and encoding.
class KeldIniFile {
public:
    // A missing file reads as empty; an unreadable one throws EFOpenError.
    explicit KeldIniFile(const QString& path);
    // An ini object over lines already read from `path` (saving writes them there).
    KeldIniFile(const QString& path, KeldTextLines lines);

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    // Writes the file atomically; throws EFCreateError or EEncodingError.
    void save() const;

    const QString& path() const { return m_path; }

private:
    struct Position {
        qsizetype header = -1;    // the section's header line, -1 when the section is missing
        qsizetype lastEntry = -1; // the section's last non-blank line
        qsizetype keyLine = -1;   // the key's line, -1 when the key is missing
    };
    Position find(const QString& section, const QString& key) const;

    QString m_path;
    KeldTextLines m_text;
};

// One-value ini access. A FileName without a directory is taken in the program folder (see
// ResolveProgramFile). A missing file, section or key gives Default.
QString ReadIniString(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& fileName);
// Opens the file, writes the value, saves at once.
void WriteIniString(const QString& section, const QString& key, const QString& value,
                    const QString& fileName);
