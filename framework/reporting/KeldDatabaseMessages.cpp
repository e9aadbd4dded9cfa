#include "KeldDatabaseMessages.h"

namespace {
const QString savingLockedText = QStringLiteral("Aceasta salvare incearca sa actualizeze unele "
                                                "documente care acum sunt blocate pentru editare");
const QString recordLockedText =
    QStringLiteral("Aceasta inregistrare este blocata si nu poate fi editata ");
const QString referencesText =
    QStringLiteral("Exista referinte in baza de date la aceasta inregistrare !");
const QString conflictText =
    QStringLiteral("A aparut un conflict cu o alta tranzactie la salvarea documentului.\r"
                   "Incearca din nou");
const QString oracleErrorPrefix = QStringLiteral("Oracle Error: ");

QString lockText(bool& postInProgress) {
    const QString text = postInProgress ? savingLockedText : recordLockedText;
    postInProgress = false;
    return text;
}

void removeFirst(QString& text, const QString& part) {
    const qsizetype at = text.indexOf(part);
    if (at >= 0)
        text.remove(at, part.size());
}

// The text a server routine raised between "|" marks with error 20999; empty without a "|".
QString applicationErrorText(const QString& cleaned) {
    const qsizetype first = cleaned.indexOf(u'|');
    if (first < 0)
        return QString();
    // The character after the first mark is the server's separator (a blank or a line break);
    // anything else is the message's own first letter and stays.
    const qsizetype from =
        first + 1 < cleaned.size() && cleaned.at(first + 1).isSpace() ? first + 2 : first + 1;
    QString text = cleaned.mid(from);
    const qsizetype next = text.indexOf(u'|');
    if (next >= 0)
        text.truncate(next);
    return text;
}

// The name of the "fk_" constraint a PostgreSQL message names: `"fk_...` up to its closing quote,
// which `" on table` follows. A quoted "fk_" name followed by anything else (a table called so) is
// not it.
QString foreignKeyName(const QString& message) {
    const QString opening = QStringLiteral("\"fk_");
    const QString closing = QStringLiteral("\" on table");
    for (qsizetype at = message.indexOf(opening); at >= 0; at = message.indexOf(opening, at + 1)) {
        const qsizetype end = message.indexOf(u'"', at + 1);
        if (end >= 0 && QStringView(message).mid(end).startsWith(closing))
            return message.mid(at + 1, end - at - 1);
    }
    return QString();
}

QString translatePostgreSQL(const QString& message, bool& postInProgress) {
    if (message.contains(QStringLiteral("ERROR"), Qt::CaseInsensitive) &&
        message.contains(QStringLiteral("update or delete"))) {
        const QString name = foreignKeyName(message);
        return name.isEmpty() ? referencesText
                              : referencesText + QStringLiteral("\r(") + name.toUpper() + u')';
    }
    if (message.contains(QStringLiteral("could not obtain lock")))
        return lockText(postInProgress);
    if (message.contains(QStringLiteral("could not serialize access")) ||
        message.contains(QStringLiteral("deadlock detected")))
        return conflictText;
    return message;
}

// The number of an "Oracle Error: N - text" message: what stands between the prefix and the first
// "-", trimmed; 0 when that is not a number or there is no "-".
int oracleErrorNumber(const QString& message) {
    // After "Oracle Error:", the prefix without its blank.
    const QStringView afterPrefix = QStringView(message).mid(oracleErrorPrefix.size() - 1);
    const qsizetype dash = afterPrefix.indexOf(u'-');
    if (dash < 0)
        return 0;
    bool isNumber = false;
    const int number = afterPrefix.left(dash).trimmed().toInt(&isNumber);
    return isNumber ? number : 0;
}

QString translateOracle(const QString& message) {
    if (!message.startsWith(QStringLiteral("ORACLE ERROR:"), Qt::CaseInsensitive))
        return message;
    switch (oracleErrorNumber(message)) {
    case 2292: {
        const qsizetype open = message.indexOf(u'(');
        const qsizetype close = open >= 0 ? message.indexOf(u')', open) : -1;
        return close > open ? referencesText + u'\r' + message.mid(open, close - open + 1)
                            : referencesText;
    }
    case 60:
        return conflictText;
    default:
        return message;
    }
}
} // namespace

QString NormaliseExceptionMessage(const QString& message, bool& postInProgress) {
    QString cleaned = message;
    removeFirst(cleaned, DataAccessProductTag);
    removeFirst(cleaned, QStringLiteral("[Phys]"));
    removeFirst(cleaned, QStringLiteral("[Ora] "));
    if (!cleaned.startsWith(QStringLiteral("ORA-"), Qt::CaseInsensitive))
        return message;

    const QString rest = cleaned.mid(4);
    const qsizetype colon = rest.indexOf(u':');
    int number = -1;
    QString text = rest;
    if (colon >= 0) {
        bool isNumber = false;
        number = rest.left(colon).toInt(&isNumber);
        if (!isNumber)
            return message;
        text = rest.mid(colon + 1);
    }
    if (number == 54)
        return lockText(postInProgress);
    if (number == 20999) {
        // Without its marks, or with nothing between them, the message is shown whole.
        const QString raised = applicationErrorText(cleaned);
        if (!raised.trimmed().isEmpty())
            return raised;
    }
    return oracleErrorPrefix + QString::number(number) + QStringLiteral(" - ") + text;
}

QString TranslateDatabaseMessage(const QString& message, bool isPostgreSQL, bool& postInProgress) {
    return isPostgreSQL ? translatePostgreSQL(message, postInProgress) : translateOracle(message);
}
