/*
 * Checks the text formats under four locales and under settings filled in by hand. It covers how
 * FormatSettings come from a locale, how durations, fixed numbers, money, dates and times are
 * written, and how numbers, amounts, times, durations and short dates are read back. Most rows are
 * written once with '.' and ':' and repeated per locale by addForEachLocale, which swaps in each
 * locale's separators; rows whose texts differ beyond separators give one expected text per locale
 * in the order of localeNames. Parsers get noValue as their fallback, and times and spans are
 * compared as whole milliseconds. The round trips and the sweep over every locale Qt knows check
 * that what the writers produce, the readers accept.
 */
#include "TestRunner.h"
#include "TestTimes.h"
#include "core/TextFormats.h"

#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The per-locale expected lists below follow this order, indexing 0 to 3 into it.
const char* const localeNames[] = {"en_GB", "en_US", "de_DE", "fr_FR"};
// Milliseconds in a day, for turning a TDateTime span in days into whole milliseconds.
constexpr double msPerDay = 86400000.0;
constexpr double noValue = -1.0; // the caller's default in the parser cases

FormatSettings settingsFor(const QString& localeName) {
    return FormatSettings::fromLocale(QLocale(localeName));
}

// Cases are written with '.' and ':' and take the separators of the locale they run under.
QString localised(QString text, const FormatSettings& settings) {
    // Under de_DE and fr_FR, '1.2.3' becomes '1,2,3' and '1.5e3' becomes '1,5e3'; expected texts
    // such as '1.5E20' change the same way.
    text.replace(u'.', settings.decimalSeparator);
    text.replace(u':', settings.timeSeparator);
    return text;
}

qint64 milliseconds(double days) {
    // Rounding to the nearest millisecond lets two values in days compare equal when they differ
    // only by floating-point error; noValue maps to -86400000, which no expected time or span in
    // these rows gives.
    return std::llround(days * msPerDay);
}

// Numbers and other non-text values pass through unchanged; a QString argument picks the
// non-template overload above, which C++ prefers on an equal match.
template <typename Value> Value localised(Value value, const FormatSettings&) {
    return value;
}

// One row per locale for a case whose texts differ only in their separators.
template <typename... Values> void addForEachLocale(const char* name, Values... values) {
    // Each row is named by locale and case, and its first column is the locale name, which the
    // test turns back into settings.
    for (const char* locale : localeNames) {
        const FormatSettings s = settingsFor(QString::fromLatin1(locale));
        // The fold streams every value after the locale, localised for that locale, so the values
        // must follow the columns the _data function declared, in order.
        QTestData& row = QTest::addRow("%s %s", locale, name) << QString::fromLatin1(locale);
        (row << ... << localised(values, s));
    }
}

// One row per locale with each locale's own expected text, in the order of localeNames.
template <typename Value>
void addPerLocale(const char* name, Value value, const QStringList& expected) {
    for (int i = 0; i < 4; ++i)
        QTest::addRow("%s %s", localeNames[i], name)
            << QString::fromLatin1(localeNames[i]) << value << expected.at(i);
}

} // namespace

class TestTextFormats : public QObject {
    Q_OBJECT
private slots:
    void settingsFromLocale_data();
    void settingsFromLocale();
    void settingsFieldByField();

    void formatDuration_data();
    void formatDuration();
    void formatFixed_data();
    void formatFixed();
    void formatCurrency_data();
    void formatCurrency();
    void formatDateAndTime_data();
    void formatDateAndTime();
    void longTimesAsEveryLocaleWritesThem();

    void parseNumber_data();
    void parseNumber();
    void nonFiniteNumbers_data();
    void nonFiniteNumbers();
    void readAmountWrittenElsewhere_data();
    void readAmountWrittenElsewhere();
    void parseTime_data();
    void parseTime();
    void readTypedTime_data();
    void readTypedTime();
    void parseDuration_data();
    void parseDuration();
    void parseShortDate_data();
    void parseShortDate();

    void roundTrips_data();
    void roundTrips();
};

void TestTextFormats::settingsFromLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("longTime");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("positive");
    QTest::addColumn<QString>("negative");

    // Qt gives en_GB, en_US and fr_FR an accounting parenthesis for negative amounts; the
    // program shows the minus sign instead. No pattern keeps Qt's time-zone part.
    QTest::newRow("en_GB") << "en_GB"
                           << "dd/MM/yyyy"
                           << "HH:mm:ss"
                           << "."
                           << "," << u"£%1"_s << u"-£%1"_s;
    // en_US alone has a twelve-hour long time, with AP for the marker, and no leading zero on
    // month or day.
    QTest::newRow("en_US") << "en_US"
                           << "M/d/yyyy"
                           << "h:mm:ss AP"
                           << "."
                           << ","
                           << "$%1"
                           << "-$%1";
    QTest::newRow("de_DE") << "de_DE"
                           << "dd.MM.yyyy"
                           << "HH:mm:ss"
                           << ","
                           << "." << u"%1\u00A0€"_s << u"-%1\u00A0€"_s;
    // fr_FR groups thousands with a narrow no-break space and, like de_DE, puts the euro after a
    // no-break space.
    QTest::newRow("fr_FR") << "fr_FR"
                           << "dd/MM/yyyy"
                           << "HH:mm:ss"
                           << "," << u"\u202F"_s << u"%1\u00A0€"_s << u"-%1\u00A0€"_s;
}

// QTEST compares each field with the column of that name in the current row; the time separator is
// ':' in all four locales, so it is checked directly.
void TestTextFormats::settingsFromLocale() {
    QFETCH(QString, locale);
    const FormatSettings s = settingsFor(locale);
    QTEST(s.shortDatePattern, "shortDate");
    QTEST(s.longTimePattern, "longTime");
    QCOMPARE(s.timeSeparator, u':');
    QTEST(QString(s.decimalSeparator), "decimal");
    QTEST(s.thousandsSeparator, "thousands");
    QTEST(s.positiveCurrencyPattern, "positive");
    QTEST(s.negativeCurrencyPattern, "negative");
}

// Settings put together by hand are followed as they are, whatever their locale says.
void TestTextFormats::settingsFieldByField() {
    FormatSettings s;
    s.timeSeparator = u'.';
    s.decimalSeparator = u',';
    s.thousandsSeparator = QStringLiteral("'");
    s.currencySymbol = QStringLiteral("CHF");
    s.positiveCurrencyPattern = QStringLiteral("CHF %1");
    s.negativeCurrencyPattern = QStringLiteral("CHF-%1");

    // The hand-set '.' time separator is used for durations.
    QCOMPARE(TextFormats::formatDuration(clock(1, 30, 0), s), u"01.30.00");
    QCOMPARE(TextFormats::formatFixed(1234.5, 2, s), u"1234,50");
    // Raw currency counts ten-thousandths: -12345000 is -1234.5, written with the hand-set
    // grouping, decimal comma and negative pattern.
    QCOMPARE(TextFormats::formatCurrency(Currency::fromRaw(-12345000), 2, s), u"CHF-1'234,50");
    QCOMPARE(TextFormats::parseNumber(u"12,5", s, noValue), 12.5);
    // With a decimal comma, '12.5' does not read and the fallback comes back.
    QCOMPARE(TextFormats::parseNumber(u"12.5", s, noValue), noValue);
    QCOMPARE(milliseconds(TextFormats::parseTime(u"09.05.07", s, noValue)),
             milliseconds(clock(9, 5, 7)));
    // Durations read hours past 24: 25 hours is 25/24 of a day.
    QCOMPARE(milliseconds(TextFormats::parseDuration(u"25.00.00", s, noValue)),
             milliseconds(25.0 / 24));
}

void TestTextFormats::formatDuration_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("span");
    QTest::addColumn<QString>("expected");

    addForEachLocale("zero", 0.0, u"00:00:00"_s);
    addForEachLocale("an hour and a half", clock(1, 30, 0), u"01:30:00"_s);
    addForEachLocale("a day and an hour counts every hour", 25.0 / 24, u"25:00:00"_s);
    addForEachLocale("three digits of hours", 120.5 / 24, u"120:30:00"_s);
    // The sign is dropped.
    addForEachLocale("negative shows its absolute value", -clock(2, 0, 0), u"02:00:00"_s);
    // 5.9 seconds shows as 5: seconds are cut, not rounded.
    addForEachLocale("seconds are cut", clock(0, 0, 5, 900), u"00:00:05"_s);
    // 4.9996 s is 4999.6 ms, which rounds to 5000 ms before the seconds are cut, giving 5 and not
    // 4.
    addForEachLocale("milliseconds round first", 4.9996 / 86400, u"00:00:05"_s);
    // The difference of two clock values in days need not be exactly five seconds' worth; rounding
    // to milliseconds first still gives 00:00:05.
    addForEachLocale("difference of two times of day", clock(9, 0, 5) - clock(9, 0, 0),
                     u"00:00:05"_s);
    // 999 ms short of midnight stays 23:59:59 and does not roll over to 24:00:00.
    addForEachLocale("last millisecond of a day", clock(23, 59, 59, 999), u"23:59:59"_s);
}

void TestTextFormats::formatDuration() {
    QFETCH(QString, locale);
    QFETCH(double, span);
    QFETCH(QString, expected);
    const FormatSettings s = settingsFor(locale);
    QCOMPARE(TextFormats::formatDuration(span, s), expected);
}

void TestTextFormats::formatFixed_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    addForEachLocale("padded to the places", 25.0, 2, u"25.00"_s);
    // No thousands separator, and the places are padded: 1234567.891 at four places is
    // 1234567.8910.
    addForEachLocale("no grouping", 1234567.891, 4, u"1234567.8910"_s);
    addForEachLocale("zero places", 0.4, 0, u"0"_s);
    addForEachLocale("zero at four places", 0.0, 4, u"0.0000"_s);
    // Halves round away from zero as the number is written, although 2.675 and 1.005 are
    // stored a hair below the half.
    addForEachLocale("written half", 2.675, 2, u"2.68"_s);
    addForEachLocale("written half below one", 1.005, 2, u"1.01"_s);
    addForEachLocale("negative written half", -2.675, 2, u"-2.68"_s);
    addForEachLocale("half at zero places", 2.5, 0, u"3"_s);
    addForEachLocale("below the half", 0.0049, 2, u"0.00"_s);
    // 9.995 rounds up and carries through the units into the tens, giving 10.00.
    addForEachLocale("carry into a new digit", 9.995, 2, u"10.00"_s);
    addForEachLocale("carry from below the places", 0.005, 2, u"0.01"_s);
    addForEachLocale("far below the places", 0.0004, 2, u"0.00"_s);
    // -0.001 rounds to zero and loses its sign.
    addForEachLocale("no negative zero", -0.001, 2, u"0.00"_s);
    // The number is written in full up to eighteen digits before the point; from nineteen digits
    // (1e18) it turns to E-notation.
    addForEachLocale("eighteen integer digits stay fixed", 1e17, 2, u"100000000000000000.00"_s);
    addForEachLocale("nineteen integer digits turn scientific", 1e18, 2, u"1E18"_s);
    // In E-notation the places are not padded: 1.5e20 at two places is 1.5E20, and -2.5e19 at zero
    // places keeps its .5.
    addForEachLocale("scientific with a fraction", 1.5e20, 2, u"1.5E20"_s);
    addForEachLocale("negative scientific", -2.5e19, 0, u"-2.5E19"_s);
}

void TestTextFormats::formatFixed() {
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    const FormatSettings s = settingsFor(locale);
    QCOMPARE(TextFormats::formatFixed(value, decimals, s), expected);
}

void TestTextFormats::formatCurrency_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // Unlike addForEachLocale, each locale gets its own expected text, because grouping and the
    // symbol's place differ.
    const auto add = [](const char* name, qint64 raw, int decimals, const QStringList& texts) {
        for (int i = 0; i < 4; ++i)
            QTest::addRow("%s %s", localeNames[i], name)
                << QString::fromLatin1(localeNames[i]) << raw << decimals << texts.at(i);
    };
    // 12345678 raw is 1234.5678, rounded to 1,234.57.
    add("grouped and rounded", 12345678, 2,
        {u"£1,234.57"_s, u"$1,234.57"_s, u"1.234,57\u00A0€"_s, u"1\u202F234,57\u00A0€"_s});
    add("negative with a minus sign", -50000, 2,
        {u"-£5.00"_s, u"-$5.00"_s, u"-5,00\u00A0€"_s, u"-5,00\u00A0€"_s});
    add("zero", 0, 2, {u"£0.00"_s, u"$0.00"_s, u"0,00\u00A0€"_s, u"0,00\u00A0€"_s});
    // 12345678912 raw is 1234567.8912, which rounds at zero places to 1,234,568.
    add("zero places", 12345678912, 0,
        {u"£1,234,568"_s, u"$1,234,568"_s, u"1.234.568\u00A0€"_s, u"1\u202F234\u202F568\u00A0€"_s});
    add("four places", 50000, 4,
        {u"£5.0000"_s, u"$5.0000"_s, u"5,0000\u00A0€"_s, u"5,0000\u00A0€"_s});
    // 9999999 raw is 999.9999, which rounds to 1000.00 and so gains a group.
    add("carry into a new group", 9999999, 2,
        {u"£1,000.00"_s, u"$1,000.00"_s, u"1.000,00\u00A0€"_s, u"1\u202F000,00\u00A0€"_s});
    // -1250 raw is -0.125; the half rounds away from zero to -0.13.
    add("negative half", -1250, 2,
        {u"-£0.13"_s, u"-$0.13"_s, u"-0,13\u00A0€"_s, u"-0,13\u00A0€"_s});
    // -40 raw is -0.004, which rounds to zero and is written without a minus.
    add("negative rounding to zero has no sign", -40, 2,
        {u"£0.00"_s, u"$0.00"_s, u"0,00\u00A0€"_s, u"0,00\u00A0€"_s});
    add("largest amount", std::numeric_limits<qint64>::max(), 4,
        {u"£922,337,203,685,477.5807"_s, u"$922,337,203,685,477.5807"_s,
         u"922.337.203.685.477,5807\u00A0€"_s,
         u"922\u202F337\u202F203\u202F685\u202F477,5807\u00A0€"_s});
    // The smallest qint64 is one larger in size than the largest, and its text ends in 5808 where
    // the largest's ends in 5807.
    add("smallest amount", std::numeric_limits<qint64>::min(), 4,
        {u"-£922,337,203,685,477.5808"_s, u"-$922,337,203,685,477.5808"_s,
         u"-922.337.203.685.477,5808\u00A0€"_s,
         u"-922\u202F337\u202F203\u202F685\u202F477,5808\u00A0€"_s});
}

void TestTextFormats::formatCurrency() {
    QFETCH(QString, locale);
    QFETCH(qint64, raw);
    QFETCH(int, decimals);
    QTEST(TextFormats::formatCurrency(Currency::fromRaw(raw), decimals, settingsFor(locale)),
          "expected");
}

void TestTextFormats::formatDateAndTime_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("longDate");
    QTest::addColumn<QString>("longTime");
    QTest::addColumn<QString>("timeField");

    const QDate day(2004, 3, 12);
    const QStringList shortDates = {u"12/03/2004"_s, u"3/12/2004"_s, u"12.03.2004"_s,
                                    u"12/03/2004"_s};
    const QStringList longDates = {u"Friday, 12 March 2004"_s, u"Friday, March 12, 2004"_s,
                                   u"Freitag, 12. März 2004"_s, u"vendredi 12 mars 2004"_s};
    // The time field is HH:mm:ss in every locale, taken here from QTime itself, while the long
    // time follows each locale's pattern, so en_US writes 00:30 as 12:30:00 AM.
    const auto add = [&](const char* name, QTime time, const QStringList& longTimes) {
        for (int i = 0; i < 4; ++i)
            QTest::addRow("%s %s", localeNames[i], name)
                << QString::fromLatin1(localeNames[i]) << QDateTime(day, time) << shortDates.at(i)
                << longDates.at(i) << longTimes.at(i) << time.toString(u"HH:mm:ss");
    };
    add("afternoon", QTime(14, 5, 9),
        {u"14:05:09"_s, u"2:05:09 PM"_s, u"14:05:09"_s, u"14:05:09"_s});
    add("after midnight", QTime(0, 30, 0),
        {u"00:30:00"_s, u"12:30:00 AM"_s, u"00:30:00"_s, u"00:30:00"_s});
}

void TestTextFormats::formatDateAndTime() {
    QFETCH(QString, locale);
    QFETCH(QDateTime, moment);
    const FormatSettings s = settingsFor(locale);
    const TDateTime value = DateTimeConversion::fromQDateTime(moment);
    QTEST(TextFormats::formatShortDate(value, s), "shortDate");
    QTEST(TextFormats::formatLongDate(value, s), "longDate");
    QTEST(TextFormats::formatLongTime(value, s), "longTime");
    QTEST(TextFormats::formatTimeField(value, s), "timeField");
}

void TestTextFormats::parseNumber_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    addForEachLocale("surrounding spaces", u" 37.50 "_s, 37.5);
    addForEachLocale("negative", u"-2.5"_s, -2.5);
    addForEachLocale("plus sign", u"+4"_s, 4.0);
    addForEachLocale("whole number", u"40"_s, 40.0);
    addForEachLocale("exponent", u"1.5e3"_s, 1500.0);
    addForEachLocale("word", u"abc"_s, noValue);
    addForEachLocale("empty", QString(), noValue);
    addForEachLocale("spaces only", u"   "_s, noValue);
    addForEachLocale("two separators", u"1.2.3"_s, noValue);
    addForEachLocale("trailing letters", u"12abc"_s, noValue);
    addForEachLocale("sign alone", u"-"_s, noValue);
    addForEachLocale("two signs", u"+-5"_s, noValue);
    addForEachLocale("plus alone", u"+"_s, noValue);
    addForEachLocale("minus then plus", u"-+5"_s, noValue);
    addForEachLocale("trailing sign", u"5-"_s, noValue);
    // A number beyond a double, or an infinity, does not read, while one too small for a double
    // reads as 0.
    addForEachLocale("beyond a double", u"1e999"_s, noValue);
    addForEachLocale("infinity", u"inf"_s, noValue);
    addForEachLocale("too close to zero for a double", u"1e-999"_s, 0.0);

    // The other convention's separator makes a text that is not a number.
    QTest::newRow("de_DE point") << u"de_DE"_s << u"40.00"_s << noValue;
    QTest::newRow("fr_FR point") << u"fr_FR"_s << u"40.00"_s << noValue;
    QTest::newRow("en_GB comma") << u"en_GB"_s << u"40,00"_s << noValue;
    // Grouping separators do not read, even the locale's own.
    QTest::newRow("en_US grouped") << u"en_US"_s << u"1,234.50"_s << noValue;
    QTest::newRow("de_DE grouped") << u"de_DE"_s << u"1.234,50"_s << noValue;
}

void TestTextFormats::parseNumber() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    const FormatSettings s = settingsFor(locale);
    QTEST(TextFormats::parseNumber(text, s, noValue), "expected");
}

void TestTextFormats::nonFiniteNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nonFinite");
    QTest::newRow("inf") << u"inf"_s << true;
    QTest::newRow("as formatFixed writes it") << u"-INF"_s << true;
    QTest::newRow("infinity with a sign and spaces") << u" +Infinity "_s << true;
    QTest::newRow("NaN") << u"NaN"_s << true;
    QTest::newRow("beyond a double") << u"1e999"_s << true;
    QTest::newRow("beyond a double, negative") << u"-12345678901234567890e300"_s << true;
    QTest::newRow("digits beyond a double") << QString(400, u'9') + u".5"_s << true;
    QTest::newRow("exponent beyond any integer") << u"1e99999999999999999999"_s << true;
    // 0.0001e-999 underflows to zero, which is finite.
    QTest::newRow("too close to zero") << u"0.0001e-999"_s << false;
    QTest::newRow("largest double") << u"1.7976931348623157e308"_s << false;
    QTest::newRow("ordinary") << u"40.00"_s << false;
    QTest::newRow("word") << u"infinite"_s << false;
    // A doubled sign is not an infinity but no number at all.
    QTest::newRow("two signs") << u"--inf"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestTextFormats::nonFiniteNumbers() {
    QFETCH(QString, text);
    const FormatSettings s = settingsFor(u"en_GB"_s);
    // NotFinite covers infinities in any letter case, with a sign and spaces, NaN, and finite
    // spellings too large for a double, even those with an exponent beyond any integer.
    const bool nonFinite =
        TextFormats::readNumberText(text, s).kind == TextFormats::NumberReading::NotFinite;
    QTEST(nonFinite, "nonFinite");
    // Holds only if tryParseNumber gives no value for every text found NotFinite; finite texts may
    // read or not.
    QVERIFY(!TextFormats::tryParseNumber(text, s) || !nonFinite);
}

void TestTextFormats::readAmountWrittenElsewhere_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator"); // the one the file's texts show
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("separatorRead");
    QTest::newRow("as written") << u" 45.75 "_s << u"."_s << 45.75 << u"."_s;
    QTest::newRow("the other separator") << u"-45,75"_s << u"."_s << -45.75 << u","_s;
    QTest::newRow("exponent") << u"1,5e3"_s << u","_s << 1500.0 << u","_s;
    // '1.234' is ambiguous: with a decimal point as the hint it reads as 1.234, and with a decimal
    // comma as the group 1234.
    QTest::newRow("three decimals with a point") << u"1.234"_s << u"."_s << 1.234 << u"."_s;
    QTest::newRow("groups of points with a comma") << u"1.234"_s << u","_s << 1234.0 << u","_s;
    QTest::newRow("groups of commas") << u"+1,234,567.5"_s << u"."_s << 1234567.5 << u"."_s;
    QTest::newRow("groups of spaces") << u"1 234,50"_s << u","_s << 1234.5 << u","_s;
    QTest::newRow("groups of narrow no-break spaces")
        << u"1\u202F234,50"_s << u","_s << 1234.5 << u","_s;
    // When points group and a comma follows, the comma is read as the decimal separator against
    // the hint, and the separator reported shows it.
    QTest::newRow("groups with the other separator") << u"1.234,50"_s << u"."_s << 1234.5 << u","_s;
    // 1e999 reads as infinity rather than as no number.
    QTest::newRow("beyond a double still reads as such")
        << u"1e999"_s << u","_s << qInf() << u","_s;
    // A leading group of 0 cannot be thousands, so '0,500' is 0.5 with a decimal comma.
    QTest::newRow("no group starts with 0") << u"0,500"_s << u"."_s << 0.5 << u","_s;
    // Groups after the first must have three digits, the first one to three, and all must be of
    // one kind.
    QTest::newRow("groups of two") << u"12,34,567.00"_s << u"."_s << noValue << QString();
    QTest::newRow("a first group of four") << u"1234,567.00"_s << u"."_s << noValue << QString();
    QTest::newRow("groups of two kinds") << u"1,234 567"_s << u"."_s << noValue << QString();
    QTest::newRow("a group after the decimals")
        << u"1.234,567.8"_s << u","_s << noValue << QString();
    QTest::newRow("a currency symbol") << u"$45.75"_s << u"."_s << noValue << QString();
    QTest::newRow("a word") << u"n/a"_s << u","_s << noValue << QString();
}

void TestTextFormats::readAmountWrittenElsewhere() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(double, expected);
    QFETCH(QString, separatorRead);
    QChar read;
    const TextFormats::NumberReading reading =
        TextFormats::readAmountText(text, separator.front(), &read);
    // A NoNumber reading is mapped to noValue; other kinds, infinity included, compare by value.
    QCOMPARE(reading.kind == TextFormats::NumberReading::NoNumber ? noValue : reading.value,
             expected);
    QCOMPARE(read.isNull() ? QString() : QString(read), separatorRead);
}

void TestTextFormats::parseTime_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    addForEachLocale("hours minutes seconds", u"09:05:07"_s, clock(9, 5, 7));
    addForEachLocale("no seconds", u"9:05"_s, clock(9, 5, 0));
    addForEachLocale("surrounding spaces", u" 14:05:09 "_s, clock(14, 5, 9));
    addForEachLocale("last second of the day", u"23:59:59"_s, clock(23, 59, 59));
    // Twelve-hour markers read in every locale, not only en_US, in either letter case and with or
    // without a space.
    addForEachLocale("PM", u"2:05:09 PM"_s, clock(14, 5, 9));
    addForEachLocale("lower-case pm", u"2:05:09 pm"_s, clock(14, 5, 9));
    addForEachLocale("PM without a space", u"2:05:09PM"_s, clock(14, 5, 9));
    // 12 AM is the hour after midnight, and 12 PM is noon.
    addForEachLocale("midnight hour AM", u"12:30:00 AM"_s, clock(0, 30, 0));
    addForEachLocale("noon PM", u"12:00:00 PM"_s, clock(12, 0, 0));
    addForEachLocale("25 hours", u"25:00:00"_s, noValue);
    // The last time of a day is 23:59:59, so 24:00:00 is refused.
    addForEachLocale("24 hours", u"24:00:00"_s, noValue);
    addForEachLocale("61 minutes", u"12:61:00"_s, noValue);
    addForEachLocale("60 seconds", u"12:00:60"_s, noValue);
    // An hour above 12 with a marker is refused.
    addForEachLocale("13 PM", u"13:00:00 PM"_s, noValue);
    addForEachLocale("unknown marker", u"09:05:00 XM"_s, noValue);
    addForEachLocale("hour alone", u"9"_s, noValue);
    addForEachLocale("negative", u"-1:00:00"_s, noValue);
    addForEachLocale("word", u"abc"_s, noValue);
    addForEachLocale("empty", QString(), noValue);
}

void TestTextFormats::parseTime() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    const FormatSettings s = settingsFor(locale);
    // A refused text gives noValue and so matches the noValue rows.
    QCOMPARE(milliseconds(TextFormats::parseTime(text, s, noValue)), milliseconds(expected));
}

// What people type into a time field; the table gives each locale's cases in its own words.
void TestTextFormats::readTypedTime_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    const auto add = [](const char* locale, const QString& text, double expected) {
        // The text is quoted in the row name, so the empty case gets its own name.
        QTest::addRow("%s \"%s\"", locale, qPrintable(text))
            << QString::fromLatin1(locale) << text << expected;
    };
    for (const char* locale : {"en_GB", "de_DE"}) {
        // Digits alone read by their count: one or two give the hour, three or four hour and
        // minutes, five or six hour, minutes and seconds; '.' is taken as a separator in both
        // locales.
        for (const QString& nine : {u"9"_s, u"09"_s, u"900"_s, u"0900"_s, u"9:00"_s, u"09:00"_s,
                                    u"9:00:00"_s, u"9.00"_s, u"9.00.00"_s, u" 0900 "_s})
            add(locale, nine, clock(9, 0, 0));
        add(locale, u"0"_s, clock(0, 0, 0));
        add(locale, u"1745"_s, clock(17, 45, 0));
        add(locale, u"93015"_s, clock(9, 30, 15));
        add(locale, u"235959"_s, clock(23, 59, 59));
        add(locale, u"17:45:30"_s, clock(17, 45, 30));
        // 960 and 9:60 have sixty minutes, 9:5 has a one-digit minute, and 1234567 has seven
        // digits.
        for (const QString& refused :
             {u"24"_s, u"2400"_s, u"960"_s, u"9:60"_s, u"9:5"_s, u"9:"_s, u":30"_s, u"1234567"_s,
              u"9:00:00:00"_s, u"9 00"_s, u"9;00"_s, u"x9"_s, u"abc"_s, u""_s, u"13pm"_s})
            add(locale, refused, noValue);
    }
    // Under a 12-hour clock; "am" and "pm" in any letter case, with or without a space.
    for (const QString& morning : {u"9am"_s, u"9 AM"_s, u"900am"_s, u"9:00 am"_s, u"9.00am"_s})
        add("en_US", morning, clock(9, 0, 0));
    add("en_US", u"9:30 pm"_s, clock(21, 30, 0));
    // '930PM' reads by digit count as 9:30, and the marker moves it to 21:30.
    add("en_US", u"930PM"_s, clock(21, 30, 0));
    add("en_US", u"12am"_s, clock(0, 0, 0));
    add("en_US", u"12:15 pm"_s, clock(12, 15, 0));
    // A 24-hour time still reads under a twelve-hour clock.
    add("en_US", u"21:30"_s, clock(21, 30, 0));
    add("en_US", u"9 xm"_s, noValue);
}

void TestTextFormats::readTypedTime() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    const std::optional<TDateTime> read = TextFormats::readTypedTime(text, settingsFor(locale));
    // value_or turns a time that does not read into noValue, the value the refused rows expect.
    QCOMPARE(milliseconds(read.value_or(noValue)), milliseconds(expected));
}

void TestTextFormats::parseDuration_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    addForEachLocale("under a day", u"01:30:00"_s, clock(1, 30, 0));
    addForEachLocale("a day and an hour", u"25:00:00"_s, 25.0 / 24);
    addForEachLocale("three digits of hours", u"120:30:00"_s, 120.5 / 24);
    // Hours have no upper bound: a million hours and five seconds read exactly to the millisecond.
    addForEachLocale("a million hours", u"1000000:00:05"_s, 1e6 / 24 + 5.0 / 86400);
    addForEachLocale("surrounding spaces", u" 00:00:05 "_s, 5.0 / 86400);
    // A marker is still accepted, so 2:05:09 PM reads as 14 hours, 5 minutes and 9 seconds.
    addForEachLocale("a time of day still reads", u"2:05:09 PM"_s, clock(14, 5, 9));
    addForEachLocale("61 minutes", u"12:61:00"_s, noValue);
    addForEachLocale("60 seconds", u"01:30:60"_s, noValue);
    // Negative spans are refused, though formatDuration writes a negative as its absolute value.
    addForEachLocale("negative", u"-01:00:00"_s, noValue);
    addForEachLocale("word", u"abc"_s, noValue);
    addForEachLocale("empty", QString(), noValue);
}

void TestTextFormats::parseDuration() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    const FormatSettings s = settingsFor(locale);
    QCOMPARE(milliseconds(TextFormats::parseDuration(text, s, noValue)), milliseconds(expected));
}

void TestTextFormats::parseShortDate_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected"); // invalid: no date
    // Each case in the locales' order: en_GB, en_US, de_DE, fr_FR.
    const auto add = [](const char* name, const QStringList& texts, QDate expected) {
        for (int i = 0; i < 4; ++i)
            QTest::addRow("%s %s", localeNames[i], name)
                << QString::fromLatin1(localeNames[i]) << texts.at(i) << expected;
    };
    add("the year's last day", {u"31/12/2026"_s, u"12/31/2026"_s, u"31.12.2026"_s, u"31/12/2026"_s},
        QDate(2026, 12, 31));
    add("the next year's first day",
        {u"01/01/2027"_s, u"1/1/2027"_s, u"01.01.2027"_s, u"01/01/2027"_s}, QDate(2027, 1, 1));
    add("surrounding spaces",
        {u" 29/02/2024 "_s, u" 2/29/2024 "_s, u" 29.02.2024 "_s, u" 29/02/2024 "_s},
        QDate(2024, 2, 29));
    add("no such day", {u"29/02/2025"_s, u"2/29/2025"_s, u"29.02.2025"_s, u"29/02/2025"_s}, {});
    // Years need four digits.
    add("a two-digit year", {u"31/12/26"_s, u"12/31/26"_s, u"31.12.26"_s, u"31/12/26"_s}, {});
    // Years before 1900 are refused.
    add("before 1900", {u"31/12/1899"_s, u"12/31/1899"_s, u"31.12.1899"_s, u"31/12/1899"_s}, {});
    add("no date at all", {u"last Tuesday"_s, u""_s, u"31.12."_s, u"2026-12-31"_s}, {});
    // Month and day the other way round than the locale has them.
    add("another locale's date",
        {u"12/31/2026"_s, u"31/12/2026"_s, u"12.31.2026"_s, u"12/31/2026"_s}, {});
}

void TestTextFormats::parseShortDate() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    const std::optional<TDateTime> read = TextFormats::tryParseShortDate(text, settingsFor(locale));
    // An invalid expected QDate means no date is expected; otherwise the day must come back as the
    // TDateTime that fromDate gives.
    QCOMPARE(read.has_value(), expected.isValid());
    if (read)
        QCOMPARE(*read, DateTimeConversion::fromDate(expected));
}

// One row per locale; the cases are looped inside the test.
void TestTextFormats::roundTrips_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : localeNames)
        QTest::newRow(locale) << QString::fromLatin1(locale);
}

// What a formatter writes, its parser reads back.
void TestTextFormats::roundTrips() {
    QFETCH(QString, locale);
    const FormatSettings s = settingsFor(locale);

    for (const double time : {clock(0, 0, 0), clock(0, 30, 0), clock(9, 5, 7), clock(12, 0, 0),
                              clock(13, 59, 59), clock(23, 59, 59)}) {
        // The long time and the time field both read back through parseTime, so every pattern used
        // here, AM and PM included, has to be one that parseTime accepts.
        const QString longTime = TextFormats::formatLongTime(time, s);
        QCOMPARE(milliseconds(TextFormats::parseTime(longTime, s, noValue)), milliseconds(time));
        const QString field = TextFormats::formatTimeField(time, s);
        QCOMPARE(milliseconds(TextFormats::parseTime(field, s, noValue)), milliseconds(time));
    }

    for (const double span :
         {0.0, 5.0 / 86400, clock(1, 30, 0), 25.0 / 24, 120.5 / 24, 12345678901.0 / 24}) {
        // Spans are checked by writing them again rather than by value, since the text cuts them
        // to whole seconds; 12345678901 hours is more than a 32-bit int holds.
        const QString text = TextFormats::formatDuration(span, s);
        QCOMPARE(TextFormats::formatDuration(TextFormats::parseDuration(text, s, noValue), s),
                 text);
    }

    // The ends of the range TextFormats allows, a leap day and the turn of a year each come back
    // to the same day value.
    for (const QDate day : {TextFormats::earliestDate(), QDate(2025, 12, 31), QDate(2026, 1, 1),
                            QDate(2024, 2, 29), TextFormats::latestDate()}) {
        const TDateTime value = DateTimeConversion::fromDate(day);
        QCOMPARE(TextFormats::tryParseShortDate(TextFormats::formatShortDate(value, s), s),
                 std::optional(value));
    }

    for (const double value : {37.5, -2.68, 1234567.891, 0.0001, 1e17}) {
        for (int decimals = 0; decimals <= 4; ++decimals) {
            // Parsing the text and writing it again at the same places must give the same text,
            // for each value at 0 to 4 places.
            const QString text = TextFormats::formatFixed(value, decimals, s);
            QCOMPARE(
                TextFormats::formatFixed(TextFormats::parseNumber(text, s, noValue), decimals, s),
                text);
        }
    }
}

// The long time is written without the locale where its pattern allows: in every locale Qt
// knows, it must read as the locale itself writes it.
void TestTextFormats::longTimesAsEveryLocaleWritesThem() {
    // matchingLocales with every Any lists all locales Qt knows; the count check makes sure the
    // loop runs over more than a handful.
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    QVERIFY(locales.size() > 100);
    for (const QLocale& locale : locales) {
        const FormatSettings settings = FormatSettings::fromLocale(locale);
        for (const QTime time :
             {QTime(0, 0, 0), QTime(9, 5, 7), QTime(12, 30, 0), QTime(23, 59, 59)}) {
            // The expected text is the locale's own rendering of the pattern in its settings, so
            // formatLongTime has to write exactly as QLocale does.
            const QString expected = locale.toString(time, settings.longTimePattern);
            const QString written =
                TextFormats::formatLongTime(DateTimeConversion::fromTime(time), settings);
            // On failure the message names the locale, its pattern and both texts.
            QVERIFY2(written == expected,
                     qPrintable(u"%1 %2: \"%3\", not \"%4\""_s.arg(
                         locale.name(), settings.longTimePattern, written, expected)));
        }
    }
}

TARNBY_TEST_GUILESS_MAIN(TestTextFormats)
#include "tst_TextFormats.moc"
