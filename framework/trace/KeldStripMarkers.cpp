#include "KeldTrace.h"

namespace {
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
} // namespace

// The walk stops before the last character, so a marker that would need a character after the end
// ("%" or "$" last) stays as it is; every look-ahead is within the text.
void StripMarkers(QString& Text) {
    qsizetype i = 0;
    while (i < Text.size() - 1) {
        const QChar c = Text.at(i);
        const QChar next = Text.at(i + 1);
        if (c == u'$' && next >= u'1' && next <= u'5') {
            Text.remove(i, 2);
        } else if (c == u'%' || c == u'&' || c == u'~') {
            Text.remove(i, 1);
        } else if ((c == u'@' || c == u'^') && isDigit(next)) {
            const bool twoDigits = i + 2 < Text.size() && isDigit(Text.at(i + 2));
            Text.remove(i, twoDigits ? 3 : 2);
        } else {
            ++i;
        }
    }
}

QString StripMarkers(const QString& Text) {
    QString copy = Text;
    StripMarkers(copy);
    return copy;
}
