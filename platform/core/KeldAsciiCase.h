#pragma once

#include <QString>

// ASCII letters a to z turned to A to Z; other characters stay. The suite's setting files and
// stored keys are upper-cased this way, whatever the user's language.
inline QString UpperAscii(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return upper;
}
