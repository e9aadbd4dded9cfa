/*
 * Data-driven tests for TKeldDecimal: each _data slot lists input text or doubles with the text
 * ToString must give back, and the matching slot parses, rescales, compares or converts the input.
 * An empty expected string marks input that must be refused, which the slots check as an empty
 * optional from FromString, Rescaled or FromDouble. The last slot wraps a value in a QVariant
 * after registering the metatype.
 */
#include "KeldDecimal.h"

#include <QtTest>
#include <limits>

using namespace Qt::StringLiterals;

class TestKeldDecimal : public QObject {
    Q_OBJECT

private slots:
    void parseAndFormat_data();
    void parseAndFormat();
    void rescale_data();
    void rescale();
    void compareAcrossScales_data();
    void compareAcrossScales();
    void fromDouble_data();
    void fromDouble();
    void variantConversions();
};

void TestKeldDecimal::parseAndFormat_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: refused

    QTest::newRow("integer") << u"42"_s << u"42"_s;
    QTest::newRow("negative with decimals") << u"-1234.50"_s << u"-1234.50"_s;
    QTest::newRow("comma as point") << u"0,25"_s << u"0.25"_s;
    QTest::newRow("no leading digit") << u".5"_s << u"0.5"_s;
    QTest::newRow("small negative") << u"-0.005"_s << u"-0.005"_s;
    QTest::newRow("blanks and plus") << u"  +7.0 "_s << u"7.0"_s;
    QTest::newRow("38 digits") << u"12345678901234567890.123456789012345678"_s
                               << u"12345678901234567890.123456789012345678"_s;
    // Ten leading zeros sit before 38 digits: only significant digits count toward the limit, and
    // the zeros are dropped from the output.
    QTest::newRow("leading zeros do not count")
        << u"000000000012345678901234567890123456789012345678"_s
        << u"12345678901234567890123456789012345678"_s;
    // One significant digit more than the 38-digit row above, so FromString must refuse it.
    QTest::newRow("39 digits") << u"123456789012345678901234567890123456789"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("sign only") << u"-"_s << QString();
    QTest::newRow("two points") << u"1.2.3"_s << QString();
    QTest::newRow("exponent") << u"1e5"_s << QString();
    QTest::newRow("letters") << u"12a"_s << QString();
}

void TestKeldDecimal::parseAndFormat() {
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const auto value = TKeldDecimal::FromString(text);
    if (expected.isEmpty()) {
        QVERIFY(!value);
        return;
    }
    QVERIFY(value);
    QCOMPARE(value->ToString(), expected);
    // Parsing the formatted text again must give an equal optional, so the scale shown by ToString
    // survives a round trip.
    QCOMPARE(TKeldDecimal::FromString(value->ToString()), value);
}

void TestKeldDecimal::rescale_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected"); // empty: does not fit

    QTest::newRow("more decimals") << u"1.5"_s << 3 << u"1.500"_s;
    // The decimal holds 2.675 exactly, so the dropped digit is a true 5 and rounds up to 2.68.
    QTest::newRow("round half up") << u"2.675"_s << 2 << u"2.68"_s;
    QTest::newRow("round half away from zero") << u"-2.675"_s << 2 << u"-2.68"_s;
    QTest::newRow("round down") << u"2.674"_s << 2 << u"2.67"_s;
    QTest::newRow("to whole") << u"0.5"_s << 0 << u"1"_s;
    // A 38-digit integer with one decimal would need 39 digits, so Rescaled gives an empty
    // optional instead of a truncated value.
    QTest::newRow("too many digits")
        << u"12345678901234567890123456789012345678"_s << 1 << QString();
}

void TestKeldDecimal::rescale() {
    QFETCH(QString, value);
    QFETCH(int, scale);
    QFETCH(QString, expected);

    // Every row's input is valid text, so the optional from FromString is dereferenced unchecked.
    const auto result = TKeldDecimal::FromString(value)->Rescaled(scale);
    if (expected.isEmpty()) {
        QVERIFY(!result);
        return;
    }
    QVERIFY(result);
    QCOMPARE(result->ToString(), expected);
}

void TestKeldDecimal::compareAcrossScales_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");

    QTest::newRow("equal, other scale") << u"1.5"_s << u"1.50"_s << 0;
    QTest::newRow("fraction decides") << u"1.05"_s << u"1.5"_s << -1;
    QTest::newRow("whole part decides") << u"2"_s << u"1.99999"_s << 1;
    QTest::newRow("negatives") << u"-1.5"_s << u"-1.25"_s << -1;
    // The scales are 0 and 38; bringing one to the other's scale would take 76 digits, yet Compare
    // must still order them.
    QTest::newRow("large values at different scales")
        << u"12345678901234567890123456789012345678"_s
        << u"0.12345678901234567890123456789012345678"_s << 1;
}

void TestKeldDecimal::compareAcrossScales() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);

    const TKeldDecimal left = *TKeldDecimal::FromString(a);
    const TKeldDecimal right = *TKeldDecimal::FromString(b);
    QCOMPARE(TKeldDecimal::Compare(left, right), expected);
    // Swapping the operands must negate the result, which holds only if Compare returns exactly
    // -1, 0 or 1.
    QCOMPARE(TKeldDecimal::Compare(right, left), -expected);
}

void TestKeldDecimal::fromDouble_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected"); // empty: refused

    QTest::newRow("0.1 is 0.1") << 0.1 << 2 << u"0.10"_s;
    // The double nearest 2.675 lies below it; the test expects 2.68, so FromDouble rounds the
    // decimal the double was written as.
    QTest::newRow("the decimal meant, then rounded") << 2.675 << 2 << u"2.68"_s;
    QTest::newRow("negative") << -1234.5 << 1 << u"-1234.5"_s;
    QTest::newRow("tiny") << 1e-300 << 4 << u"0.0000"_s;
    QTest::newRow("large") << 1e20 << 0 << u"100000000000000000000"_s;
    // 1e40 has 41 integer digits, past the 38 a decimal can hold.
    QTest::newRow("too large") << 1e40 << 0 << QString();
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 2 << QString();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 2 << QString();
}

void TestKeldDecimal::fromDouble() {
    QFETCH(double, value);
    QFETCH(int, scale);
    QFETCH(QString, expected);

    const auto result = TKeldDecimal::FromDouble(value, scale);
    if (expected.isEmpty()) {
        QVERIFY(!result);
        return;
    }
    QVERIFY(result);
    QCOMPARE(result->ToString(), expected);
}

void TestKeldDecimal::variantConversions() {
    // Registered before the variant is built; the checks expect the text conversion to keep the
    // scale of -12.50.
    RegisterKeldDecimalMetaType();
    const QVariant value = QVariant::fromValue(*TKeldDecimal::FromString(u"-12.50"));
    QCOMPARE(value.toString(), u"-12.50"_s);
    QCOMPARE(value.toDouble(), -12.5);
}

QTEST_GUILESS_MAIN(TestKeldDecimal)
#include "tst_kelddecimal.moc"
