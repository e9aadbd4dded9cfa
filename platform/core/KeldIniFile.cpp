/*
 * Reads and edits a setting file kept as its lines. find scans for the section's header and the
 * key, and notes the section's last non-blank line. readString and writeString act on that
 * position, and save writes the lines back. Changes stay in memory until save. The free functions
 * each resolve the file name against the program folder and do one read, or one write followed by
 * a save.
 */
#include "KeldIniFile.h"

#include "KeldExceptions.h"
#include "KeldProgramFolder.h"

#include <QFileInfo>

namespace {
bool sectionName(const QString& line, QString* name) {
    const QString trimmed = line.trimmed();
    // Any trimmed line in brackets is a header, and the name inside is trimmed too, so "[ Main ]"
    // names section "Main".
    if (!trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']')))
        return false;
    *name = trimmed.mid(1, trimmed.size() - 2).trimmed();
    return true;
}

bool isComment(const QString& line) {
    return line.trimmed().startsWith(QLatin1Char(';'));
}
} // namespace

KeldIniFile::KeldIniFile(const QString& path)
    : m_path(path) {
    // A missing file leaves the lines empty, so every read gives its default.
    if (QFileInfo::exists(path))
        m_text = KeldTextLines::load(path);
}

KeldIniFile::KeldIniFile(const QString& path, KeldTextLines lines)
    : m_path(path)
    , m_text(std::move(lines)) {}

KeldIniFile::Position KeldIniFile::find(const QString& section, const QString& key) const {
    Position pos;
    const QStringList& lines = m_text.lines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (sectionName(lines[i], &name)) {
            // The next header ends the matched section; when a name appears twice, only its first
            // section is searched.
            if (pos.header >= 0)
                break;
            if (name.compare(section, Qt::CaseInsensitive) == 0) {
                pos.header = i;
                // lastEntry starts at the header, so a key added to an empty section goes right
                // under it.
                pos.lastEntry = i;
            }
            continue;
        }
        if (pos.header < 0)
            continue;
        // Blank lines are not counted: a new key goes after the last entry, before the blank lines
        // that separate sections. Comment lines do count.
        if (!lines[i].trimmed().isEmpty())
            pos.lastEntry = i;
        const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        // Lines without "=" and comment lines are never taken as keys.
        if (eq < 0 || isComment(lines[i]))
            continue;
        if (lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            pos.keyLine = i;
            break;
        }
    }
    return pos;
}

QString KeldIniFile::readString(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    const Position pos = find(section, key);
    if (pos.keyLine < 0)
        return defaultValue;
    const QString& line = m_text.lines()[pos.keyLine];
    // The value is everything after the first "=", trimmed: "Path = a=b " reads "a=b".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void KeldIniFile::writeString(const QString& section, const QString& key, const QString& value) {
    QStringList& lines = m_text.lines();
    const Position pos = find(section, key);
    if (pos.keyLine >= 0) {
        const QString& line = lines[pos.keyLine];
        // The key keeps the spelling it has in the file; blanks around "=" are dropped, and the
        // value is written as given.
        lines[pos.keyLine] =
            line.left(line.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + value;
    } else if (pos.header >= 0) {
        lines.insert(pos.lastEntry + 1, key + QLatin1Char('=') + value);
    } else {
        // A new section is set off by a blank line, unless the file is empty or already ends with
        // one.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(key + QLatin1Char('=') + value);
    }
}

void KeldIniFile::save() const {
    m_text.save(m_path);
}

QString ReadIniString(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& fileName) {
    // A file that exists but cannot be read counts as missing here: readers fall back to their
    // defaults. Writers do not (WriteIniString), so such a file is never overwritten.
    try {
        // Only EFOpenError is caught; any other error propagates.
        return KeldIniFile(ResolveProgramFile(fileName)).readString(section, key, defaultValue);
    } catch (const EFOpenError&) {
        return defaultValue;
    }
}

void WriteIniString(const QString& section, const QString& key, const QString& value,
                    const QString& fileName) {
    KeldIniFile ini(ResolveProgramFile(fileName));
    ini.writeString(section, key, value);
    // Nothing reaches disk unless save succeeds.
    ini.save();
}
