#pragma once

#include <QString>
#include <QStringList>

// The two outputs a walk writes, line by line: every construct again in Oracle syntax, and its
// PostgreSQL translation, the product. The lists are the converter's (FOraOutput and FPGOutput);
// an entry may hold several lines (a query's text).
class OraToPGOutput {
public:
    OraToPGOutput(QStringList& ora, QStringList& pg);

    QStringList& ora() { return m_ora; }
    QStringList& pg() { return m_pg; }

    // Writes the same line to both outputs.
    void both(const QString& line);
    // Writes a line to each output, each with its own text.
    void each(const QString& ora, const QString& pg);

    // The index of the last PostgreSQL line equal to `line` ignoring case, or -1.
    int lastIndexOf(const QString& line) const;

private:
    QStringList& m_ora;
    QStringList& m_pg;
};
