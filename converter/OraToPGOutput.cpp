/*
 * Appends lines to two borrowed lists, which both() and each() keep in step; lastIndexOf searches
 * only the PostgreSQL list, from its end.
 */
#include "OraToPGOutput.h"

OraToPGOutput::OraToPGOutput(QStringList& ora, QStringList& pg)
    : m_ora(ora)
    , m_pg(pg) {}

void OraToPGOutput::both(const QString& line) {
    m_ora.append(line);
    m_pg.append(line);
}

void OraToPGOutput::each(const QString& ora, const QString& pg) {
    m_ora.append(ora);
    m_pg.append(pg);
}

int OraToPGOutput::lastIndexOf(const QString& line) const {
    for (qsizetype i = m_pg.size() - 1; i >= 0; --i)
        if (m_pg[i].compare(line, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}
