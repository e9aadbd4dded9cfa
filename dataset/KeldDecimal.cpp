/*
 * A fixed-point decimal is an integer count of units with a scale, its value being units /
 * 10^scale, so 123.45 is 12345 at scale 2. The constructor asserts that the magnitude fits in
 * kMaxDigits digits and the scale lies in 0..kMaxDigits, which lets the compile-time power table
 * serve every multiplication and division. Values come from text or doubles, change scale with
 * rounding half away from zero, become text, doubles or integers, and compare across scales.
 * Registered converters let a QVariant holding one turn into text or a double.
 */
#include "KeldDecimal.h"

#include <QLocale>
#include <QMetaType>
#include <array>
#include <cmath>
#include <limits>

namespace {
using Int128 = TKeldDecimal::Int128;

// Fills in the powers up to 10^kMaxDigits; the last multiplication is skipped, so no power past
// the table is ever computed.
constexpr std::array<Int128, TKeldDecimal::kMaxDigits + 1> makePowers() {
    std::array<Int128, TKeldDecimal::kMaxDigits + 1> powers{};
    Int128 value = 1;
    for (int i = 0; i <= TKeldDecimal::kMaxDigits; ++i) {
        powers[i] = value;
        if (i < TKeldDecimal::kMaxDigits)
            value *= 10;
    }
    return powers;
}
constexpr auto kPowers = makePowers();

// The largest magnitude with kMaxDigits digits.
constexpr Int128 kMaxUnits = kPowers[TKeldDecimal::kMaxDigits] - 1;

Int128 absolute(Int128 value) {
    return value < 0 ? -value : value;
}
} // namespace

TKeldDecimal::TKeldDecimal(Int128 units, int scale)
    : m_units(units)
    , m_scale(scale) {
    Q_ASSERT(scale >= 0 && scale <= kMaxDigits);
    Q_ASSERT(absolute(units) <= kMaxUnits);
}

TKeldDecimal::Int128 TKeldDecimal::PowerOfTen(int exponent) {
    Q_ASSERT(exponent >= 0 && exponent <= kMaxDigits);
    return kPowers[exponent];
}

// Counts at least one digit, so zero has one; 999 gives 3 and 1000 gives 4, and the count stops
// once it passes kMaxDigits.
int TKeldDecimal::DigitCount(Int128 value) {
    // Unsigned, so that the most negative value has a magnitude too.
    __extension__ typedef unsigned __int128 UInt128;
    const UInt128 magnitude = value < 0 ? UInt128(0) - UInt128(value) : UInt128(value);
    int digits = 1;
    while (digits <= kMaxDigits && magnitude >= UInt128(kPowers[digits]))
        ++digits;
    return digits;
}

int TKeldDecimal::IntegerDigits() const {
    const Int128 whole = absolute(m_units) / kPowers[m_scale];
    // A value below one, such as 0.05 (5 at scale 2), has no integer digits rather than one.
    return whole == 0 ? 0 : DigitCount(whole);
}

std::optional<TKeldDecimal> TKeldDecimal::FromString(QStringView text) {
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    Int128 units = 0;
    int digits = 0; // significant digits collected
    int scale = 0;
    bool anyDigit = false;
    bool afterPoint = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A point or a comma may be the separator, but only one separator is accepted.
        if (ch == u'.' || ch == u',') {
            if (afterPoint)
                return std::nullopt;
            afterPoint = true;
            continue;
        }
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        anyDigit = true;
        const int digit = ch.unicode() - u'0';
        if (afterPoint) {
            if (scale == kMaxDigits)
                return std::nullopt;
            ++scale;
        }
        if (units == 0 && digit == 0) {
            // Leading zeros are not significant.
        } else if (++digits > kMaxDigits) {
            return std::nullopt;
        }
        units = units * 10 + digit;
    }
    // Empty text, a lone sign or a lone separator has no digit and is rejected.
    if (!anyDigit)
        return std::nullopt;
    // So -0012,50 gives units -1250 at scale 2, with only the four digits after the leading zeros
    // counted against the limit.
    return TKeldDecimal(negative ? -units : units, scale);
}

std::optional<TKeldDecimal> TKeldDecimal::FromDouble(double value, int scale) {
    if (!std::isfinite(value) || scale < 0 || scale > kMaxDigits)
        return std::nullopt;
    // Zero, positive or negative, becomes zero at the requested scale without going through text.
    if (value == 0)
        return TKeldDecimal(0, scale);
    // The shortest digits that read back as the same double are the decimal the caller meant
    // (0.1 rather than 0.1000000000000000055...): d.ddd...e±x, at most 17 digits.
    const QString text = QString::number(std::fabs(value), 'e', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(u'e');
    if (e < 0)
        return std::nullopt;
    bool ok = false;
    const int exponent = text.mid(e + 1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    Int128 digits = 0;
    int count = 0;
    for (qsizetype i = 0; i < e; ++i) {
        if (text[i].isDigit()) {
            digits = digits * 10 + (text[i].unicode() - u'0');
            ++count;
        }
    }
    // value = digits * 10^(exponent - count + 1): bring it to `scale` digits after the point.
    const int shift = exponent - count + 1 + scale;
    // For 2.675 at scale 2 the text is 2.675e+00: digits 2675, count 4, exponent 0, so shift is -1
    // and the division below gives 267 with remainder 5, rounded up to 268.
    Int128 units = digits;
    if (shift >= 0) {
        if (shift > kMaxDigits || units > kMaxUnits / kPowers[shift])
            return std::nullopt;
        units *= kPowers[shift];
    } else if (-shift > kMaxDigits) {
        units = 0; // far below the last digit kept
    } else {
        const Int128 divisor = kPowers[-shift];
        const Int128 remainder = units % divisor;
        units /= divisor;
        // Rounds half away from zero, since the magnitude is rounded and the sign applied at the
        // end.
        if (remainder * 2 >= divisor)
            ++units;
    }
    // Rounding up can carry into one more digit, so the limit is checked again.
    if (units > kMaxUnits)
        return std::nullopt;
    return TKeldDecimal(value < 0 ? -units : units, scale);
}

std::optional<TKeldDecimal> TKeldDecimal::Rescaled(int scale) const {
    if (scale < 0 || scale > kMaxDigits)
        return std::nullopt;
    if (scale == m_scale)
        return *this;
    if (scale > m_scale) {
        const Int128 factor = kPowers[scale - m_scale];
        if (absolute(m_units) > kMaxUnits / factor)
            return std::nullopt;
        return TKeldDecimal(m_units * factor, scale);
    }
    const Int128 divisor = kPowers[m_scale - scale];
    Int128 quotient = absolute(m_units) / divisor;
    const Int128 remainder = absolute(m_units) % divisor;
    // For 1.25 at one place: quotient 12, remainder 5, and 10 >= 10 gives 1.3; -1.25 becomes -1.3.
    if (remainder * 2 >= divisor)
        ++quotient;
    return TKeldDecimal(m_units < 0 ? -quotient : quotient, scale);
}

QString TKeldDecimal::ToString() const {
    Int128 value = absolute(m_units);
    // At most kMaxDigits + 1 digits are written, because the scale is at most kMaxDigits.
    char buffer[kMaxDigits + 4];
    int length = 0;
    // Digits from the last; at least scale + 1 of them so that 0.05 gets its leading zero.
    do {
        buffer[length++] = char('0' + int(value % 10));
        value /= 10;
    } while (value != 0 || length <= m_scale);
    QString text;
    text.reserve(length + 2);
    if (m_units < 0)
        text += u'-';
    for (int i = length - 1; i >= 0; --i) {
        text += QLatin1Char(buffer[i]);
        // The separator is always '.' whatever the locale, and it follows the units digit.
        if (i == m_scale && m_scale > 0)
            text += u'.';
    }
    return text;
}

double TKeldDecimal::ToDouble() const {
    // Through the text, so that the nearest double is found (a division of two doubles can be
    // off by one unit in the last place).
    return ToString().toDouble();
}

std::optional<qint64> TKeldDecimal::ToInt64() const {
    // Rounds to a whole number before the range check, so 2.5 gives 3 and -2.5 gives -3.
    const auto whole = Rescaled(0);
    if (!whole || whole->m_units > std::numeric_limits<qint64>::max() ||
        whole->m_units < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return qint64(whole->m_units);
}

int TKeldDecimal::Compare(const TKeldDecimal& a, const TKeldDecimal& b) {
    if (a.m_scale == b.m_scale)
        return a.m_units < b.m_units ? -1 : (a.m_units > b.m_units ? 1 : 0);
    // Whole parts first, then the fractions brought to the larger scale (which cannot overflow:
    // a fraction is below 10^scale).
    const Int128 wholeA = a.m_units / kPowers[a.m_scale];
    const Int128 wholeB = b.m_units / kPowers[b.m_scale];
    if (wholeA != wholeB)
        return wholeA < wholeB ? -1 : 1;
    const int scale = std::max(a.m_scale, b.m_scale);
    // Both / and % truncate toward zero, so a negative value has a negative fraction and -0.5
    // still sorts before 0.3. Likewise 1.5 against 1.25 has whole parts 1 and fractions 50 and 25
    // at scale 2.
    const Int128 fractionA = (a.m_units % kPowers[a.m_scale]) * kPowers[scale - a.m_scale];
    const Int128 fractionB = (b.m_units % kPowers[b.m_scale]) * kPowers[scale - b.m_scale];
    return fractionA < fractionB ? -1 : (fractionA > fractionB ? 1 : 0);
}

void RegisterKeldDecimalMetaType() {
    // The function-local static runs the registration once, on the first call, even from several
    // threads; later calls do nothing.
    static const bool registered = [] {
        QMetaType::registerConverter<TKeldDecimal, QString>(&TKeldDecimal::ToString);
        QMetaType::registerConverter<TKeldDecimal, double>(&TKeldDecimal::ToDouble);
        return true;
    }();
    Q_UNUSED(registered);
}
