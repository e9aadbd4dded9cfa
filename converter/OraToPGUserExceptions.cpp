/*
 * Gives each user exception of a package a stable five-character SQLSTATE and finds it again from
 * a later use. declare builds the upper-case scoped key and hashes it with fnv1a64. sqlStateOf
 * turns the hash into a code, and declare probes with suffixed keys until the code is accepted.
 * code rebuilds the same keys from a use, routine scope first, and reads the stored code back; it
 * finds only what declare has stored.
 */
#include "OraToPGUserExceptions.h"

#include <algorithm>

namespace {

// 64-bit FNV-1a of `bytes`: unlike qHash, free of a per-process seed.
quint64 fnv1a64(const QByteArray& bytes) {
    quint64 hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= quint8(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// The SQLSTATE a user exception whose key hashes to `hash` gets: a class letter no PostgreSQL
// class starts with, then four base-36 digits.
QString sqlStateOf(quint64 hash) {
    static const QString kClassLetters = QStringLiteral("IJKLMNOQRSTUVWYZ");
    static const QString kDigits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The least significant part comes first: the letter is hash mod 16, and the digits are the
    // following base-36 remainders. For hash 100, 100 % 16 = 4 gives 'M' and leaves 6, whose
    // digits are 6, 0, 0, 0, so the code is "M6000".
    QString code(kClassLetters[qsizetype(hash % quint64(kClassLetters.size()))]);
    hash /= quint64(kClassLetters.size());
    for (int i = 0; i < 4; ++i) {
        code += kDigits[qsizetype(hash % quint64(kDigits.size()))];
        hash /= quint64(kDigits.size());
    }
    return code;
}

} // namespace

void OraToPGUserExceptions::declare(const QString& package, const QString& routine,
                                    const QString& name) {
    QString key = package.toUpper() + ".";
    if (!routine.isEmpty())
        key += routine.toUpper() + ".";
    key += QString(name).remove(u'"').toUpper();
    if (m_codes.contains(key))
        return;
    const auto usable = [this](const QString& code) {
        return !code.endsWith(QStringLiteral("000")) &&
               std::find(m_codes.cbegin(), m_codes.cend(), code) == m_codes.cend();
    };
    QString code = sqlStateOf(fnv1a64(key.toUtf8()));
    // A code like "M6000" is rejected for its "000", so the key is rehashed as "KEY#1", "KEY#2",
    // ... Each probe scans every code stored so far.
    for (int probe = 1; !usable(code); ++probe)
        code = sqlStateOf(fnv1a64((key + u'#' + QString::number(probe)).toUtf8()));
    m_codes.insert(key, code);
}

QString OraToPGUserExceptions::code(const QString& package, const QString& routine,
                                    const QString& name) const {
    const QString upper = QString(name).remove(u'"').toUpper();
    const QString scope = package.toUpper() + ".";
    if (upper.contains(u'.'))
        return m_codes.value(upper);
    if (!routine.isEmpty()) {
        const QString local = m_codes.value(scope + routine.toUpper() + "." + upper);
        if (!local.isEmpty())
            return local;
    }
    return m_codes.value(scope + upper);
}
