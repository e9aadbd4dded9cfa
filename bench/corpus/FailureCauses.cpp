#include "FailureCauses.h"

#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

QString MaskedFailureCause(const QString& message) {
    static const QRegularExpression quoted(uR"("[^"]*"|'[^']*')"_s);
    static const QRegularExpression call(uR"(\b[\w$.]+\([^()]*\))"_s);
    static const QRegularExpression number(uR"(\b\d+\b|\$\d+)"_s);
    QString cause = message.section(u'\n', 0, 0).trimmed();
    cause.replace(quoted, u"\"?\""_s);
    cause.replace(call, u"f(...)"_s);
    cause.replace(number, u"N"_s);
    return cause;
}

int FailureCauses::total() const {
    int sum = 0;
    for (const int count : m_counts)
        sum += count;
    return sum;
}

QList<QPair<QString, int>> FailureCauses::top(int count) const {
    QList<QPair<QString, int>> causes;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        causes.append({it.key(), it.value()});
    std::sort(causes.begin(), causes.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    if (causes.size() > count)
        causes.resize(count);
    return causes;
}
