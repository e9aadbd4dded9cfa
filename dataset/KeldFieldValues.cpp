/*
 * Converts between the stored cell of each field type and the C++ and Qt values the field
 * accessors use, and checks a cell against its definition. Each CellTo function returns a neutral
 * value for a null cell; otherwise it switches on the field type and throws an access error for a
 * type it cannot give. Each CellFrom function builds a non-null cell through helpers (integerCell,
 * decimalCell, textCell, dateTimeCell) that apply the field's range, precision, size or date
 * limits. Text links the types: a typed field parses text with the same helpers its getters use on
 * text fields. CellFromVariant dispatches on the variant's meta-type to the typed CellFrom
 * functions.
 */
#include "KeldFieldValues.h"

#include "KeldDataSetErrors.h"

#include <QTime>
#include <cmath>
#include <limits>

namespace {
// The type name only fills the message; this is the default branch of each conversion switch.
[[noreturn]] void accessError(const TKeldFieldDef& def, const char* typeName) {
    throw EDataSetError(QStringLiteral("Cannot access field '%1' as type %2")
                            .arg(def.Name, QLatin1StringView(typeName)));
}

// Quotes the rejected text as given, blanks included.
[[noreturn]] void invalidText(const TKeldFieldDef& def, const QString& text, const char* what) {
    throw EDataSetError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                            .arg(text, QLatin1StringView(what), def.Name));
}

// Only ftSmallint and ftInteger get narrower bounds; every other type, ftLargeint included, gets
// the full qint64 range.
std::pair<qint64, qint64> integerRange(TKeldFieldType type) {
    switch (type) {
    case ftSmallint:
        return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    case ftInteger:
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    default:
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    }
}

// A default cell is null, so every cell that holds a value starts here with Null cleared.
TKeldCell valueCell() {
    TKeldCell cell;
    cell.Null = false;
    return cell;
}

// Builds cells for the setters; CheckCellForField also calls it only for its range check and
// discards the cell.
TKeldCell integerCell(const TKeldFieldDef& def, qint64 value) {
    const auto [low, high] = integerRange(def.DataType);
    if (value < low || value > high)
        throw EDataSetError(
            QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                .arg(value)
                .arg(def.Name)
                .arg(low)
                .arg(high));
    TKeldCell cell = valueCell();
    cell.Int = value;
    return cell;
}

TKeldCell decimalCell(const TKeldFieldDef& def, const TKeldDecimal& value) {
    // Rounds to the field's scale first, then compares the integer digits with precision minus
    // scale. With precision 5 and scale 2, 999.995 rounds to 1000.00, whose 4 integer digits
    // exceed 3, so it is refused; 999.994 is stored as 999.99.
    const auto scaled = value.Rescaled(def.Size);
    if (!scaled || scaled->IntegerDigits() > def.Precision - def.Size)
        throw EDataSetError(QStringLiteral("%1 does not fit field '%2' (precision %3, scale %4)")
                                .arg(value.ToString(), def.Name)
                                .arg(def.Precision)
                                .arg(def.Size));
    TKeldCell cell = valueCell();
    // Only the units are stored; the scale is implied by def.Size, which is why readers rebuild
    // TKeldDecimal(cell.Units, def.Size).
    cell.Units = scaled->Units();
    return cell;
}

TKeldCell textCell(const TKeldFieldDef& def, const QString& text) {
    TKeldCell cell = valueCell();
    cell.Text = text;
    // The cell is filled before the check, so overlong text throws here through the length check
    // of CheckCellForField.
    CheckCellForField(def, cell);
    return cell;
}

qint64 roundToInteger(const TKeldFieldDef& def, double value) {
    // std::round rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. The lower bound
    // is exclusive-free (<) because -2^63 is both a double and a valid qint64.
    const double rounded = std::round(value);
    // 2^63 is the first double above the qint64 range.
    if (!std::isfinite(rounded) || rounded >= 9223372036854775808.0 ||
        rounded < -9223372036854775808.0)
        throw EDataSetError(QStringLiteral("%1 is not a valid value for field '%2'")
                                .arg(QString::number(value, 'g', 17), def.Name));
    return qint64(rounded);
}

std::optional<double> parseFloat(QString text) {
    text = text.trimmed();
    if (!text.contains(u'.') && text.count(u',') == 1)
        text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<bool> parseBool(const QString& text) {
    const QString word = text.trimmed();
    // Only "true" and "false" in any letter case, and "1" and "0", are accepted; "yes" or "2" give
    // nothing.
    if (word.compare(u"true", Qt::CaseInsensitive) == 0 || word == u"1")
        return true;
    if (word.compare(u"false", Qt::CaseInsensitive) == 0 || word == u"0")
        return false;
    return std::nullopt;
}

QDate parseDate(QStringView text) {
    // The ISO form is tried first, then the day-first form with dots; the first valid result wins,
    // and text matching neither gives an invalid QDate.
    for (const auto format : {u"yyyy-MM-dd", u"dd.MM.yyyy"}) {
        const QDate date = QDate::fromString(text.toString(), QString::fromUtf16(format));
        if (date.isValid())
            return date;
    }
    return QDate();
}

// A date, optionally followed by a blank or "T" and a time "hh:mm", "hh:mm:ss" or
// "hh:mm:ss.zzz". Returns an invalid QDateTime when the text is none of these.
std::pair<QDate, QTime> parseDateTime(const QString& given) {
    const QString text = given.trimmed();
    // The text is trimmed first, so trailing blanks cannot create a split; when the text has both
    // a blank and a "T", it splits at the blank.
    qsizetype split = text.indexOf(u' ');
    if (split < 0)
        split = text.indexOf(u'T');
    const QDate date = parseDate(split < 0 ? QStringView(text) : QStringView(text).left(split));
    if (!date.isValid())
        return {};
    // A date with no time means midnight.
    if (split < 0)
        return {date, QTime(0, 0)};
    // Trimmed again, so several blanks between the date and the time are allowed.
    const QString timeText = text.mid(split + 1).trimmed();
    // A time with milliseconds, with seconds, or with minutes only; any other time text makes the
    // whole value invalid, even when the date part was valid.
    for (const auto format : {u"hh:mm:ss.zzz", u"hh:mm:ss", u"hh:mm"}) {
        const QTime time = QTime::fromString(timeText, QString::fromUtf16(format));
        if (time.isValid())
            return {date, time};
    }
    return {};
}

// A text read as a value of another type for field `def`, as a cell read through a typed
// accessor and a text stored in a typed field both are; an error naming the field when the text
// is not such a value.
qint64 textToInteger(const TKeldFieldDef& def, const QString& text) {
    bool ok = false;
    // Blanks around the number are trimmed, but toLongLong refuses fractions, so "1.5" is an error
    // and not 1.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        invalidText(def, text, "integer");
    return value;
}

double textToFloat(const TKeldFieldDef& def, const QString& text) {
    const auto value = parseFloat(text);
    if (!value)
        invalidText(def, text, "floating point");
    return *value;
}

TKeldDecimal textToDecimal(const TKeldFieldDef& def, const QString& text) {
    const auto value = TKeldDecimal::FromString(text);
    if (!value)
        invalidText(def, text, "decimal");
    return *value;
}

std::pair<QDate, QTime> textToDateTime(const TKeldFieldDef& def, const QString& text,
                                       const char* what) {
    const auto dateTime = parseDateTime(text);
    if (!dateTime.first.isValid())
        invalidText(def, text, what);
    return dateTime;
}

bool textToBool(const TKeldFieldDef& def, const QString& text) {
    const auto value = parseBool(text);
    if (!value)
        invalidText(def, text, "Boolean");
    return *value;
}

TKeldCell dateTimeCell(const TKeldFieldDef& def, QDate date, QTime time) {
    TKeldCell cell = valueCell();
    // An ftDate cell holds the Julian day; an ftDateTime cell holds the day times kMsecsPerDay
    // plus the milliseconds since midnight.
    if (def.DataType == ftDate)
        cell.Int = date.toJulianDay();
    else
        cell.Int = date.toJulianDay() * kMsecsPerDay + time.msecsSinceStartOfDay();
    // The check uses the date itself, so ftDate and ftDateTime share the same bounds; an
    // out-of-range date throws before the filled cell is returned.
    if (date.toJulianDay() < MinJulianDay() || date.toJulianDay() > MaxJulianDay())
        throw EDataSetError(QStringLiteral("%1 is outside the dates field '%2' can hold "
                                           "(0001-01-01 to 9999-12-31)")
                                .arg(date.toString(Qt::ISODate), def.Name));
    return cell;
}

QString formatFloat(double value) {
    // Gives the shortest text that reads back as the same double, so 0.1 is written "0.1".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// NaN sorts above every number and equals itself, so CellsEqual finds two NaN cells equal where a
// plain == would not.
int compareDoubles(double a, double b) {
    if (std::isnan(a))
        return std::isnan(b) ? 0 : 1;
    if (std::isnan(b))
        return -1;
    return a < b ? -1 : (a > b ? 1 : 0);
}
} // namespace

qint64 MinJulianDay() {
    // Computed once, on the first call.
    static const qint64 day = QDate(1, 1, 1).toJulianDay();
    return day;
}

qint64 MaxJulianDay() {
    static const qint64 day = QDate(9999, 12, 31).toJulianDay();
    return day;
}

void CheckCellForField(const TKeldFieldDef& def, const TKeldCell& cell) {
    // A null cell passes whatever the type; Required is not checked here.
    if (cell.Null)
        return;
    switch (def.DataType) {
    case ftString:
    case ftWideString:
        if (cell.Text.size() > def.Size)
            throw EDataSetError(
                QStringLiteral("The value of field '%1' is too long: %2 characters, the size is %3")
                    .arg(def.Name)
                    .arg(cell.Text.size())
                    .arg(def.Size));
        break;
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        // Only the range check of integerCell matters here; the cell it builds is dropped.
        integerCell(def, cell.Int);
        break;
    case ftBoolean:
        if (cell.Int != 0 && cell.Int != 1)
            throw EDataSetError(QStringLiteral("%1 is not a Boolean value for field '%2'")
                                    .arg(cell.Int)
                                    .arg(def.Name));
        break;
    case ftDate:
        if (cell.Int < MinJulianDay() || cell.Int > MaxJulianDay())
            throw EDataSetError(QStringLiteral("Day %1 is outside the dates field '%2' can hold")
                                    .arg(cell.Int)
                                    .arg(def.Name));
        break;
    case ftDateTime:
        // The upper bound excludes the first millisecond after the last day, so every time of that
        // day still fits.
        if (cell.Int < MinJulianDay() * kMsecsPerDay ||
            cell.Int >= (MaxJulianDay() + 1) * kMsecsPerDay)
            throw EDataSetError(QStringLiteral("Time %1 is outside the dates field '%2' can hold")
                                    .arg(cell.Int)
                                    .arg(def.Name));
        break;
    case ftBCD:
    case ftFMTBcd:
        // Only the digit count of the units is compared with the precision; the scale is fixed by
        // the definition.
        if (TKeldDecimal::DigitCount(cell.Units) > def.Precision)
            throw EDataSetError(
                QStringLiteral("The value of field '%1' has more digits than its precision %2")
                    .arg(def.Name)
                    .arg(def.Precision));
        break;
    case ftBlob:
        // A blob may hold at most as many bytes as a 32-bit unsigned size can count.
        if (quint64(cell.Bytes.size()) > 0xFFFFFFFFu)
            throw EDataSetError(
                QStringLiteral("The value of field '%1' is too large").arg(def.Name));
        break;
    // Floats and ftUnknown have no limits to check.
    case ftFloat:
    case ftUnknown:
        break;
    }
}

QString CellToString(const TKeldFieldDef& def, const TKeldCell& cell) {
    if (cell.Null)
        return QString();
    switch (def.DataType) {
    case ftString:
    case ftWideString:
        return cell.Text;
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return QString::number(cell.Int);
    case ftFloat:
        return formatFloat(cell.Float);
    case ftBCD:
    case ftFMTBcd:
        // The scale comes from def.Size, so units 1250 in a scale-2 field read as "12.50".
        return TKeldDecimal(cell.Units, def.Size).ToString();
    case ftDate:
        return QDate::fromJulianDay(cell.Int).toString(Qt::ISODate);
    case ftDateTime: {
        const QDateTime value = CellToDateTime(def, cell);
        // Milliseconds are written only when they are not zero.
        return value.toString(value.time().msec() ? u"yyyy-MM-dd hh:mm:ss.zzz"
                                                  : u"yyyy-MM-dd hh:mm:ss");
    }
    case ftBoolean:
        return cell.Int ? QStringLiteral("True") : QStringLiteral("False");
    case ftBlob:
        // Blob bytes are decoded as UTF-8.
        return QString::fromUtf8(cell.Bytes);
    case ftUnknown:
        break;
    }
    return QString();
}

qint64 CellToInt64(const TKeldFieldDef& def, const TKeldCell& cell) {
    if (cell.Null)
        return 0;
    switch (def.DataType) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftBoolean:
        return cell.Int;
    case ftFloat:
        // Rounds halves away from zero, so 2.5 gives 3; a value outside qint64 throws.
        return roundToInteger(def, cell.Float);
    case ftBCD:
    case ftFMTBcd: {
        // ToInt64 also rounds halves away from zero; a value outside qint64 throws with the
        // decimal's text.
        const auto value = TKeldDecimal(cell.Units, def.Size).ToInt64();
        if (!value)
            throw EDataSetError(QStringLiteral("%1 is not a valid integer value for field '%2'")
                                    .arg(CellToString(def, cell), def.Name));
        return *value;
    }
    case ftString:
    case ftWideString:
        return textToInteger(def, cell.Text);
    default:
        // accessError is [[noreturn]], which lets the function end after the switch without a
        // return.
        accessError(def, "Integer");
    }
}

double CellToDouble(const TKeldFieldDef& def, const TKeldCell& cell) {
    if (cell.Null)
        return 0;
    switch (def.DataType) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        // Integers beyond 2^53 in magnitude become the nearest double.
        return double(cell.Int);
    case ftFloat:
        return cell.Float;
    case ftBCD:
    case ftFMTBcd:
        return TKeldDecimal(cell.Units, def.Size).ToDouble();
    case ftString:
    case ftWideString:
        return textToFloat(def, cell.Text);
    default:
        accessError(def, "Float");
    }
}

TKeldDecimal CellToDecimal(const TKeldFieldDef& def, const TKeldCell& cell) {
    if (cell.Null)
        return TKeldDecimal();
    switch (def.DataType) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return TKeldDecimal::FromInt64(cell.Int);
    case ftFloat: {
        // The shortest text of the double, as the decimal the value stands for.
        const auto value = TKeldDecimal::FromString(
            QString::number(cell.Float, 'f', QLocale::FloatingPointShortest));
        // Fails for infinities and NaN, whose text is not a decimal, and for values with more
        // digits than a decimal can hold.
        if (!value)
            throw EDataSetError(QStringLiteral("%1 is not a valid decimal value for field '%2'")
                                    .arg(formatFloat(cell.Float), def.Name));
        return *value;
    }
    case ftBCD:
    case ftFMTBcd:
        return TKeldDecimal(cell.Units, def.Size);
    case ftString:
    case ftWideString:
        return textToDecimal(def, cell.Text);
    default:
        // Decimal access is called "BCD" in the message.
        accessError(def, "BCD");
    }
}

QDateTime CellToDateTime(const TKeldFieldDef& def, const TKeldCell& cell) {
    if (cell.Null)
        return QDateTime();
    switch (def.DataType) {
    case ftDate:
        return QDateTime(QDate::fromJulianDay(cell.Int), QTime(0, 0));
    case ftDateTime: {
        // Inside the range CheckCellForField allows, the stored number is positive, so truncating
        // division gives the day and the remainder is the milliseconds since midnight.
        const qint64 day = cell.Int / kMsecsPerDay;
        return QDateTime(QDate::fromJulianDay(day),
                         QTime::fromMSecsSinceStartOfDay(int(cell.Int - day * kMsecsPerDay)));
    }
    case ftString:
    case ftWideString: {
        // A text field accepts the forms parseDateTime knows; a date alone gives midnight.
        const auto [date, time] = textToDateTime(def, cell.Text, "date and time");
        return QDateTime(date, time);
    }
    default:
        accessError(def, "DateTime");
    }
}

QDate CellToDate(const TKeldFieldDef& def, const TKeldCell& cell) {
    // Uses the date-time path, so a date-time field gives its day, a time in a text field is
    // dropped, and null gives an invalid QDate.
    return CellToDateTime(def, cell).date();
}

bool CellToBool(const TKeldFieldDef& def, const TKeldCell& cell) {
    if (cell.Null)
        return false;
    switch (def.DataType) {
    case ftBoolean:
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        // Any nonzero integer reads as true.
        return cell.Int != 0;
    case ftString:
    case ftWideString:
        return textToBool(def, cell.Text);
    default:
        accessError(def, "Boolean");
    }
}

QByteArray CellToBytes(const TKeldFieldDef& def, const TKeldCell& cell) {
    if (cell.Null)
        return QByteArray();
    switch (def.DataType) {
    case ftBlob:
        return cell.Bytes;
    case ftString:
    case ftWideString:
        // Text is returned as UTF-8 bytes.
        return cell.Text.toUtf8();
    default:
        accessError(def, "Bytes");
    }
}

QVariant CellToVariant(const TKeldFieldDef& def, const TKeldCell& cell) {
    if (cell.Null)
        return QVariant();
    switch (def.DataType) {
    case ftString:
    case ftWideString:
        return cell.Text;
    case ftSmallint:
    case ftInteger:
        // The range checks on write keep Smallint and Integer values inside int.
        return int(cell.Int);
    case ftLargeint:
        return qlonglong(cell.Int);
    case ftFloat:
        return cell.Float;
    case ftBCD:
    case ftFMTBcd:
        // Registered before the variant is built, so the caller can convert it to text or double.
        RegisterKeldDecimalMetaType();
        return QVariant::fromValue(TKeldDecimal(cell.Units, def.Size));
    case ftDate:
        return QDate::fromJulianDay(cell.Int);
    case ftDateTime:
        return CellToDateTime(def, cell);
    case ftBoolean:
        return cell.Int != 0;
    case ftBlob:
        return cell.Bytes;
    case ftUnknown:
        break;
    }
    return QVariant();
}

TKeldCell CellFromString(const TKeldFieldDef& def, const QString& text) {
    // Text fields keep the text as given, untrimmed and unparsed; blob fields store it as UTF-8.
    if (IsTextFieldType(def.DataType))
        return textCell(def, text);
    if (def.DataType == ftBlob) {
        TKeldCell cell = valueCell();
        cell.Bytes = text.toUtf8();
        return cell;
    }
    // For all remaining types, blank text means null and not a parse error.
    if (text.trimmed().isEmpty())
        return TKeldCell();
    switch (def.DataType) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return integerCell(def, textToInteger(def, text));
    case ftFloat:
        // Goes through CellFromDouble so a number given as text is handled exactly like a double.
        return CellFromDouble(def, textToFloat(def, text));
    case ftBCD:
    case ftFMTBcd:
        return decimalCell(def, textToDecimal(def, text));
    case ftDate:
    case ftDateTime: {
        // An ftDate field also accepts a time, but dateTimeCell stores only the day, so the time
        // is dropped.
        const auto [date, time] =
            textToDateTime(def, text, def.DataType == ftDate ? "date" : "date and time");
        return dateTimeCell(def, date, time);
    }
    case ftBoolean:
        return CellFromBool(def, textToBool(def, text));
    default:
        accessError(def, "String");
    }
}

TKeldCell CellFromInt64(const TKeldFieldDef& def, qint64 value) {
    switch (def.DataType) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return integerCell(def, value);
    case ftFloat: {
        TKeldCell cell = valueCell();
        // Large integers become the nearest double.
        cell.Float = double(value);
        return cell;
    }
    case ftBCD:
    case ftFMTBcd:
        return decimalCell(def, TKeldDecimal::FromInt64(value));
    case ftBoolean:
        // Any nonzero number is stored as true.
        return CellFromBool(def, value != 0);
    case ftString:
    case ftWideString:
        return textCell(def, QString::number(value));
    default:
        accessError(def, "Integer");
    }
}

TKeldCell CellFromDouble(const TKeldFieldDef& def, double value) {
    switch (def.DataType) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return integerCell(def, roundToInteger(def, value));
    case ftFloat: {
        TKeldCell cell = valueCell();
        cell.Float = value;
        return cell;
    }
    case ftBCD:
    case ftFMTBcd: {
        // FromDouble rounds straight from the double to the field's scale; decimalCell then checks
        // the precision.
        const auto decimal = TKeldDecimal::FromDouble(value, def.Size);
        if (!decimal)
            throw EDataSetError(
                QStringLiteral("%1 does not fit field '%2' (precision %3, scale %4)")
                    .arg(formatFloat(value), def.Name)
                    .arg(def.Precision)
                    .arg(def.Size));
        return decimalCell(def, *decimal);
    }
    case ftString:
    case ftWideString:
        return textCell(def, formatFloat(value));
    default:
        accessError(def, "Float");
    }
}

TKeldCell CellFromDecimal(const TKeldFieldDef& def, const TKeldDecimal& value) {
    switch (def.DataType) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
        // A fraction rounds halves away from zero, so 2.5 is stored as 3 in an integer field.
        const auto whole = value.ToInt64();
        if (!whole)
            throw EDataSetError(QStringLiteral("%1 is not a valid value for field '%2'")
                                    .arg(value.ToString(), def.Name));
        return integerCell(def, *whole);
    }
    case ftFloat: {
        TKeldCell cell = valueCell();
        cell.Float = value.ToDouble();
        return cell;
    }
    case ftBCD:
    case ftFMTBcd:
        return decimalCell(def, value);
    case ftString:
    case ftWideString:
        return textCell(def, value.ToString());
    default:
        accessError(def, "BCD");
    }
}

TKeldCell CellFromDateTime(const TKeldFieldDef& def, const QDateTime& value) {
    if (!value.isValid())
        return TKeldCell();
    // Converted to local time before the date and time are taken, so a UTC value is stored as the
    // local wall-clock time.
    const QDateTime local = value.timeSpec() == Qt::LocalTime ? value : value.toLocalTime();
    switch (def.DataType) {
    case ftDate:
    case ftDateTime:
        return dateTimeCell(def, local.date(), local.time());
    case ftString:
    case ftWideString: {
        // For a text field, the value is built as an ftDateTime cell under the same name; this
        // applies the date bounds, and CellToString then gives the date-time text form.
        TKeldCell probe =
            dateTimeCell(TKeldFieldDef{def.Name, ftDateTime}, local.date(), local.time());
        return textCell(def, CellToString(TKeldFieldDef{def.Name, ftDateTime}, probe));
    }
    default:
        accessError(def, "DateTime");
    }
}

TKeldCell CellFromDate(const TKeldFieldDef& def, QDate value) {
    if (!value.isValid())
        return TKeldCell();
    switch (def.DataType) {
    case ftDate:
    case ftDateTime:
        // A date put into a date-time field means midnight.
        return dateTimeCell(def, value, QTime(0, 0));
    case ftString:
    case ftWideString:
        return textCell(def, value.toString(Qt::ISODate));
    default:
        accessError(def, "Date");
    }
}

TKeldCell CellFromBool(const TKeldFieldDef& def, bool value) {
    switch (def.DataType) {
    case ftBoolean:
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
        TKeldCell cell = valueCell();
        cell.Int = value ? 1 : 0;
        return cell;
    }
    case ftString:
    case ftWideString:
        return textCell(def, value ? QStringLiteral("True") : QStringLiteral("False"));
    default:
        accessError(def, "Boolean");
    }
}

TKeldCell CellFromBytes(const TKeldFieldDef& def, const QByteArray& value) {
    switch (def.DataType) {
    case ftBlob: {
        TKeldCell cell = valueCell();
        cell.Bytes = value;
        // Applies the blob size limit.
        CheckCellForField(def, cell);
        return cell;
    }
    case ftString:
    case ftWideString:
        // Bytes for a text field are decoded as UTF-8, and the length check then applies to the
        // decoded text.
        return textCell(def, QString::fromUtf8(value));
    default:
        accessError(def, "Bytes");
    }
}

TKeldCell CellFromVariant(const TKeldFieldDef& def, const QVariant& value) {
    // An invalid QVariant and a null one of any type both give a null cell.
    if (!value.isValid() || value.isNull())
        return TKeldCell();
    // Registered here too, so the text and double conversions of TKeldDecimal are in place
    // whichever branch below takes the value.
    RegisterKeldDecimalMetaType();
    const int type = value.typeId();
    switch (type) {
    case QMetaType::Bool:
        return CellFromBool(def, value.toBool());
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return CellFromInt64(def, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        // Unsigned values above the qint64 maximum are refused before the cast, which would
        // otherwise make them negative.
        if (number > qulonglong(std::numeric_limits<qint64>::max()))
            throw EDataSetError(
                QStringLiteral("%1 is not a valid value for field '%2'").arg(number).arg(def.Name));
        return CellFromInt64(def, qint64(number));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return CellFromDouble(def, value.toDouble());
    case QMetaType::QString:
        return CellFromString(def, value.toString());
    case QMetaType::QByteArray:
        return CellFromBytes(def, value.toByteArray());
    case QMetaType::QDate:
        return CellFromDate(def, value.toDate());
    case QMetaType::QDateTime:
        return CellFromDateTime(def, value.toDateTime());
    default:
        break;
    }
    // The id of TKeldDecimal is not a constant expression, so it is tested after the switch.
    if (type == qMetaTypeId<TKeldDecimal>())
        return CellFromDecimal(def, value.value<TKeldDecimal>());
    // Any other type that converts to text takes the text path, with its parsing and
    // blank-means-null rule.
    if (value.canConvert<QString>())
        return CellFromString(def, value.toString());
    throw EDataSetError(QStringLiteral("A value of type %1 cannot be put in field '%2'")
                            .arg(QLatin1StringView(value.typeName()), def.Name));
}

bool CellsEqual(const TKeldFieldDef& def, const TKeldCell& a, const TKeldCell& b) {
    // Two nulls are equal; a null and a value never are.
    if (a.Null || b.Null)
        return a.Null == b.Null;
    switch (def.DataType) {
    case ftString:
    case ftWideString:
        return a.Text == b.Text;
    case ftFloat:
        return compareDoubles(a.Float, b.Float) == 0;
    case ftBCD:
    case ftFMTBcd:
        // Comparing the units alone is enough because both cells share the field's scale.
        return a.Units == b.Units;
    case ftBlob:
        return a.Bytes == b.Bytes;
    default:
        // Integer, Boolean, date and date-time cells compare their Int.
        return a.Int == b.Int;
    }
}
