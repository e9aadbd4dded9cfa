#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

// An exact decimal number: a signed integer of up to 38 digits (`Units`) and a scale, the number
// of those digits after the decimal point, so 12.50 is (1250, 2). The values of ftBCD and ftFMTBcd
// fields travel as this type; it never goes through a double unless asked to (ToDouble).
//
// Text form: an optional sign, digits, optionally a decimal point ("." or ",") and more digits,
// e.g. "-1234.5", "0,25", ".5". No exponent, no grouping; blanks around the number are ignored.
class TKeldDecimal {
public:
    __extension__ typedef __int128 Int128;

    static constexpr int kMaxDigits = 38;

    TKeldDecimal() = default;
    // `units` must have at most kMaxDigits digits and `scale` be 0..kMaxDigits.
    TKeldDecimal(Int128 units, int scale);
    static TKeldDecimal FromInt64(qint64 value) { return TKeldDecimal(value, 0); }
    // Nothing when the text is not a number or has more than kMaxDigits significant digits.
    static std::optional<TKeldDecimal> FromString(QStringView text);
    // The decimal nearest to `value` with at most `scale` digits after the point; nothing for
    // infinities, NaN and magnitudes beyond kMaxDigits digits.
    static std::optional<TKeldDecimal> FromDouble(double value, int scale);

    Int128 Units() const { return m_units; }
    int Scale() const { return m_scale; }
    bool IsZero() const { return m_units == 0; }
    bool IsNegative() const { return m_units < 0; }
    // Digits of the integer part (0 for values below 1); the precision check of decimal fields
    // compares this with precision - scale.
    int IntegerDigits() const;

    // The same value with `scale` digits after the point, rounding half away from zero when
    // digits are dropped; nothing when the result needs more than kMaxDigits digits.
    std::optional<TKeldDecimal> Rescaled(int scale) const;

    // Keeps every digit of the scale: (1250, 2) is "12.50", (-5, 3) is "-0.005".
    QString ToString() const;
    double ToDouble() const;
    // The value rounded half away from zero to a whole number; nothing when it does not fit.
    std::optional<qint64> ToInt64() const;

    // Compares the values, whatever their scales: 1.5 == 1.50.
    friend bool operator==(const TKeldDecimal& a, const TKeldDecimal& b) {
        return Compare(a, b) == 0;
    }
    friend std::strong_ordering operator<=>(const TKeldDecimal& a, const TKeldDecimal& b) {
        return Compare(a, b) <=> 0;
    }
    static int Compare(const TKeldDecimal& a, const TKeldDecimal& b);

    // 10 to the power `exponent`, 0..kMaxDigits.
    static Int128 PowerOfTen(int exponent);
    // Number of decimal digits of |value| (1 for 0).
    static int DigitCount(Int128 value);

private:
    Int128 m_units = 0;
    int m_scale = 0;
};

Q_DECLARE_METATYPE(TKeldDecimal)

// Makes QVariant convert TKeldDecimal to QString and to double, so that code which reads
// a decimal field's AsVariant() as text or number gets the value. Safe to call more than once.
void RegisterKeldDecimalMetaType();
