/*
 * Data-driven Qt tests for the money code: Currency conversion from doubles (rounding and range
 * errors), HourlyRate's rejection of oversized rates, Cost's whole-second count and cost texts in
 * several locales, date-time conversion to day counts and withFullStop. Each `_data` slot fills a
 * table of rows, and the slot of the same name fetches a row's columns and compares them with the
 * code's result. A Currency raw value counts ten-thousandths, so 37.5 is 375000. One test runs a
 * million seeded random cases to check that a cost is rounded only once, and that its texts agree.
 */
#include "TestFormats.h"
#include "TestRunner.h"
#include "TestTimes.h"
#include "core/Cost.h"
#include "core/Currency.h"
#include "core/Errors.h"
#include "core/HourlyRate.h"
#include "core/TextFormats.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Turns a local date and time into the day-count double that DateTimeConversion produces, so rows
// can use real calendar moments, including ones across midnight.
double moment(QDate date, QTime time) {
    return DateTimeConversion::fromQDateTime(QDateTime(date, time));
}

} // namespace

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void currencyFromDouble_data();
    void currencyFromDouble();
    void currencyOutOfRange_data();
    void currencyOutOfRange();
    void currencyRoundedTo_data();
    void currencyRoundedTo();
    void aRateNoMoneyValueHoldsIsTooLargeHoweverLong_data();
    void aRateNoMoneyValueHoldsIsTooLargeHoweverLong();

    void wholeSeconds_data();
    void wholeSeconds();
    void wholeSecondsAgreeWithElapsedText();
    void costTexts_data();
    void costTexts();
    void fixedAndCurrencyTextsShowTheSameCost();
    void costBeyondMoneyRange();

    void dateTimeConversion_data();
    void dateTimeConversion();
    void dateTimeOutOfRange();

    void withFullStop_data();
    void withFullStop();
};

// Each row pairs an amount with the raw ten-thousandths fromDouble must give: 37.5 becomes 375000.
void TestMoney::currencyFromDouble_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("rate") << 37.5 << Q_INT64_C(375000);
    QTest::newRow("negative") << -37.5 << Q_INT64_C(-375000);
    QTest::newRow("negative zero") << -0.0 << Q_INT64_C(0);
    // 2.00006 is 20000.6 ten-thousandths, which rounds to 20001.
    QTest::newRow("fifth decimal rounds up") << 2.00006 << Q_INT64_C(20001);
    QTest::newRow("fifth decimal rounds down") << 2.00004 << Q_INT64_C(20000);
    // As a double the sum is 0.30000000000000004, which still gives exactly 3000.
    QTest::newRow("sum of binary fractions") << 0.1 + 0.2 << Q_INT64_C(3000);
    QTest::newRow("tiny") << 1e-300 << Q_INT64_C(0);
    // Halves go to the even neighbour as the amount is written, wherever its binary value lies.
    QTest::newRow("half to even zero") << 0.00005 << Q_INT64_C(0);
    QTest::newRow("half up to even") << 0.00015 << Q_INT64_C(2);
    QTest::newRow("half down to even") << 0.00025 << Q_INT64_C(2);
    QTest::newRow("half of a larger amount") << 2.00005 << Q_INT64_C(20000);
    QTest::newRow("half up of a larger amount") << 2.00015 << Q_INT64_C(20002);
    QTest::newRow("negative half") << -0.00015 << Q_INT64_C(-2);
    // 922337203685477.5 times 10000 is 9223372036854775000, just under the int64 maximum of
    // 9223372036854775807, so it is still held.
    QTest::newRow("largest whole half") << 922337203685477.5 << Q_INT64_C(9223372036854775000);
    QTest::newRow("smallest whole half") << -922337203685477.5 << Q_INT64_C(-9223372036854775000);
}

void TestMoney::currencyFromDouble() {
    QFETCH(double, amount);
    QTEST(Currency::fromDouble(amount).raw(), "raw");
}

// Amounts fromDouble must reject, with a piece of text the error message must contain.
void TestMoney::currencyOutOfRange_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("message");

    // 922337203685477.625 is the next double above the largest whole half.
    QTest::newRow("just above the range") << 922337203685477.625 << u"too large"_s;
    QTest::newRow("just below the range") << -922337203685477.625 << u"too large"_s;
    // 1e15 times 10000 is 1e19, beyond the int64 maximum of about 9.22e18.
    QTest::newRow("10^15") << 1e15 << u"too large"_s;
    QTest::newRow("huge") << 1e300 << u"too large"_s;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << u"too large"_s;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << u"too large"_s;
    // NaN has its own message, while both infinities count as too large.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << u"not a number"_s;
}

// Only a TarnbyError is caught; QFAIL runs only when fromDouble returns instead of throwing.
void TestMoney::currencyOutOfRange() {
    QFETCH(double, amount);
    QFETCH(QString, message);
    try {
        Currency::fromDouble(amount);
        QFAIL("no error");
    } catch (const TarnbyError& error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

void TestMoney::currencyRoundedTo_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("places");
    QTest::addColumn<qint64>("raw");

    // Halves go away from zero as the amount is written, as the fixed notation rounds them.
    QTest::newRow("a written half up") << 2.675 << 2 << Q_INT64_C(26800);
    // Unlike fromDouble's half to even, which turns 0.00025 into 2, rounding to four places takes
    // the half away from zero and gives 3.
    QTest::newRow("a half of the last place held") << 0.00025 << 4 << Q_INT64_C(3);
    QTest::newRow("a negative half") << -0.5 << 0 << Q_INT64_C(-10000);
    QTest::newRow("below a half") << 2.0449999 << 2 << Q_INT64_C(20400);
    // 9.995 at two places carries into the whole part: 10.00, raw 100000.
    QTest::newRow("carried into the whole part") << 9.995 << 2 << Q_INT64_C(100000);
    QTest::newRow("negative to zero") << -0.004 << 2 << Q_INT64_C(0);
    // The raw value holds only four places, so 1.23456 asked at six places still comes out as
    // 1.2346, raw 12346.
    QTest::newRow("more places than held") << 1.23456 << 6 << Q_INT64_C(12346);
    // Negative places act as zero places here: 1.5 rounds to 2, raw 20000.
    QTest::newRow("fewer places than none") << 1.5 << -1 << Q_INT64_C(20000);
    QTest::newRow("largest whole") << 922337203685477.0 << 0 << Q_INT64_C(9223372036854770000);
}

// roundedTo and tryRoundedTo must agree; the fallback raw of -1 appears in no row, so an empty
// optional fails the check.
void TestMoney::currencyRoundedTo() {
    QFETCH(double, amount);
    QFETCH(int, places);
    QTEST(Currency::roundedTo(amount, places).raw(), "raw");
    QTEST(Currency::tryRoundedTo(amount, places).value_or(Currency::fromRaw(-1)).raw(), "raw");
}

// Rate texts that HourlyRate::fromText must reject, from over-long digit strings to an exponent no
// double holds.
void TestMoney::aRateNoMoneyValueHoldsIsTooLargeHoweverLong_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("31 digits") << QString(31, u'9');
    QTest::newRow("400 digits") << u"1"_s + QString(399, u'0');
    QTest::newRow("400 digits, negative") << u"-"_s + QString(400, u'9');
    QTest::newRow("400 digits and decimals") << QString(400, u'4') + u".50"_s;
    QTest::newRow("an exponent beyond a double") << u"1e999"_s;
    // Beyond 2^53 ten-thousandths a cost worked out from it would change its last digits.
    QTest::newRow("beyond an exact amount") << u"90071992547409.93"_s;
    // 900719925474.1 times 10000 is 9007199254741000, just over 2^53, which is 9007199254740992.
    QTest::newRow("just beyond an exact amount") << u"900719925474.1"_s;
}

void TestMoney::aRateNoMoneyValueHoldsIsTooLargeHoweverLong() {
    QFETCH(QString, text);
    try {
        HourlyRate::fromText(text, british());
        QFAIL("the rate was taken");
    } catch (const TarnbyError& error) {
        // The message must keep its fixed start and end however long the text is; under 80
        // characters, it cannot echo a 400-digit amount in full.
        QVERIFY2(error.message().startsWith(u"The amount "_s) &&
                     error.message().endsWith(u" is too large for a money value"_s),
                 qPrintable(error.message()));
        QVERIFY2(error.message().size() < 80, qPrintable(error.message())); // one line
    }
}

// from and to are day fractions, and the expected count is the whole seconds between them.
void TestMoney::wholeSeconds_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<qint64>("seconds");

    const QDate day(2024, 3, 12);
    QTest::newRow("five seconds") << clock(9, 0, 0) << clock(9, 0, 5) << Q_INT64_C(5);
    QTest::newRow("either order") << clock(9, 0, 5) << clock(9, 0, 0) << Q_INT64_C(5);
    QTest::newRow("an hour") << clock(9, 0, 0) << clock(10, 0, 0) << Q_INT64_C(3600);
    // 5.9 seconds are cut to 5, not rounded to 6.
    QTest::newRow("5.9 seconds are cut") << clock(9, 0, 0) << clock(9, 0, 5, 900) << Q_INT64_C(5);
    // 4.9996 seconds round to 5000 milliseconds first and so count as 5; cutting the raw span
    // would give 4.
    QTest::newRow("milliseconds round first") << 0.0 << 4.9996 / 86400 << Q_INT64_C(5);
    QTest::newRow("captured moments")
        << moment(day, QTime(9, 0, 0)) << moment(day, QTime(9, 0, 5)) << Q_INT64_C(5);
    // 23:59:58 to 00:00:03 on the next day is 2 seconds before midnight plus 3 after, so 5.
    QTest::newRow("across midnight")
        << moment(day, QTime(23, 59, 58)) << moment(day.addDays(1), QTime(0, 0, 3)) << Q_INT64_C(5);
    QTest::newRow("same moment") << clock(9, 0, 0) << clock(9, 0, 0) << Q_INT64_C(0);
}

void TestMoney::wholeSeconds() {
    QFETCH(double, from);
    QFETCH(double, to);
    QTEST(Cost::wholeSecondsBetween(from, to), "seconds");
}

// The cost counts the seconds the Elapsed Time text shows, for every start in a day.
void TestMoney::wholeSecondsAgreeWithElapsedText() {
    const FormatSettings s = FormatSettings::fromLocale(QLocale(u"en_GB"_s));
    const QDate day(2024, 3, 12);
    // Starts step 7 seconds and stop an hour before midnight; QTime::addSecs wraps at midnight, so
    // a later start would put the end before the start on the same day.
    for (int start = 0; start < 86400 - 3600; start += 7) {
        const QTime startTime = QTime(0, 0).addSecs(start);
        for (const int span : {1, 5, 3600}) {
            const double from = moment(day, startTime);
            const double to = moment(day, startTime.addSecs(span));
            // The Elapsed Time text is built from the raw double difference, while the cost counts
            // whole seconds; both must show the same span.
            const QString elapsed = TextFormats::formatDuration(to - from, s);
            QCOMPARE(Cost::wholeSecondsBetween(from, to), span);
            QCOMPARE(elapsed, QTime(0, 0).addSecs(span).toString(u"HH:mm:ss"));
        }
    }
}

// Each add call makes one row per locale, so every case runs with four decimal separators.
void TestMoney::costTexts_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<qint64>("costRaw");

    const auto add = [](const char* name, double from, double to, double rate, int decimals,
                        const QString& fixed, qint64 costRaw) {
        for (const char* locale : {"en_GB", "en_US", "de_DE", "fr_FR"}) {
            const FormatSettings s =
                FormatSettings::fromLocale(QLocale(QString::fromLatin1(locale)));
            QString localFixed = fixed;
            // Expected texts are written with a full stop, then switched to the locale's
            // separator, so "37.50" becomes "37,50" for de_DE.
            localFixed.replace(u'.', s.decimalSeparator);
            QTest::addRow("%s %s", locale, name) << QString::fromLatin1(locale) << from << to
                                                 << rate << decimals << localFixed << costRaw;
        }
    };
    add("an hour and a half at 25", clock(9, 0, 0), clock(10, 30, 0), 25.0, 2, u"37.50"_s, 375000);
    // 30:20 is 1820 seconds; 1820/3600 × 40 = 20.2222, shown as 20.22, raw 202200.
    add("30:20 at 40", clock(9, 0, 0), clock(9, 30, 20), 40.0, 2, u"20.22"_s, 202200);
    // 1830 seconds × 40/3600 = 20.3333, shown as 20.33.
    add("30:30 at 40", clock(9, 0, 0), clock(9, 30, 30), 40.0, 2, u"20.33"_s, 203300);
    add("five seconds", clock(9, 0, 0), clock(9, 0, 5), 3600.0, 2, u"5.00"_s, 50000);
    add("5.9 seconds cost five", clock(9, 0, 0), clock(9, 0, 5, 900), 3600.0, 2, u"5.00"_s, 50000);
    add("either order", clock(10, 30, 0), clock(9, 0, 0), 25.0, 2, u"37.50"_s, 375000);
    add("negative rate", clock(9, 0, 0), clock(10, 0, 0), -10.0, 2, u"-10.00"_s, -100000);
    // 0.4 for one hour at zero places rounds down to 0.
    add("zero places", clock(9, 0, 0), clock(10, 0, 0), 0.4, 0, u"0"_s, 0);
    // Rounded once, at the places shown: rounding to a money value's four places first would
    // turn 2.044955 into 2.0450 and then into 2.05.
    add("184 s at 40.01", clock(9, 0, 0), clock(9, 3, 4), 40.01, 2, u"2.04"_s, 20400);
    // 3 × 29.99/3600 = 0.02499, which rounds to 0.02.
    add("3 s at 29.99", clock(9, 0, 0), clock(9, 0, 3), 29.99, 2, u"0.02"_s, 200);
    // 1 second at 0.90 an hour is 0.00025, a half that rounds away from zero to 0.0003, raw 3.
    add("a half at four places", clock(9, 0, 0), clock(9, 0, 1), 0.90, 4, u"0.0003"_s, 3);
    // 18 × -1/3600 = -0.005, which rounds away from zero to -0.01.
    add("a negative half", clock(9, 0, 0), clock(9, 0, 18), -1.0, 2, u"-0.01"_s, -100);
    // At six places the cost 2.0449556 is held at four as 2.0450, raw 20450, and its text pads
    // that value to six places.
    add("six places hold four", clock(9, 0, 0), clock(9, 3, 4), 40.01, 6, u"2.045000"_s, 20450);
}

// All three results must agree: costOf's raw value, costText's fixed text and the currency text
// formatCurrency makes from that raw value.
void TestMoney::costTexts() {
    QFETCH(QString, locale);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, rate);
    QFETCH(int, decimals);
    QFETCH(qint64, costRaw);
    const FormatSettings s = FormatSettings::fromLocale(QLocale(locale));
    QCOMPARE(Cost::costOf(from, to, rate, decimals).raw(), costRaw);
    QTEST(Cost::costText(from, to, rate, decimals, s), "fixed");
    QCOMPARE(Cost::costCurrencyText(from, to, rate, decimals, s),
             TextFormats::formatCurrency(Currency::fromRaw(costRaw), decimals, s));
}

namespace {

// The number a money text shows: its sign, digits and decimal separator, without the symbol and
// the grouping.
QString shownNumber(QStringView text, QChar decimalSeparator) {
    // Keeps only digits, minus signs and the decimal separator: "£1,234.50" with a full stop as
    // separator gives "1234.50".
    QString number;
    for (const QChar c : text)
        if (c.isDigit() || c == u'-' || c == decimalSeparator)
            number += c;
    return number;
}

} // namespace

// Whatever the span, the rate and the places, a cost is rounded once: the amount shown lies
// within half a unit of its last place from the unrounded cost, which rounding to a money
// value's four places first breaks (2.044955 became 2.0450, then 2.05). The texts of a sample
// of the cases show that the currency text the dialog and the timing panel show is the number
// the row logs, and that number is the one rows have always logged.
void TestMoney::fixedAndCurrencyTextsShowTheSameCost() {
    const FormatSettings british = FormatSettings::fromLocale(QLocale(u"en_GB"_s));
    const FormatSettings german = FormatSettings::fromLocale(QLocale(u"de_DE"_s));
    // Drawn plainly, not through the library's distributions: the tests are built without
    // optimising, and a million cases must stay quick.
    std::mt19937_64 random(20260317);
    // Gives a value from `from` to `to`, both included, by taking the generator's output modulo
    // the width of the range plus one.
    const auto draw = [&random](qint64 from, qint64 to) {
        return from + qint64(random() % quint64(to - from + 1));
    };
    constexpr qint64 units[] = {10000, 1000, 100, 10, 1}; // of the last place, in money's raw
    const TDateTime start = moment(QDate(2026, 3, 17), QTime(8, 0));
    for (int i = 0; i < 1'000'000; ++i) {
        // The end lies up to four days after the start, in whole seconds turned into a day
        // fraction.
        const TDateTime end = start + double(draw(0, 4 * 86400)) / 86400;
        // Rates of none to four decimals, as money values hold them, up to 200,000 an hour.
        qint64 raw = draw(-2'000'000'000, 2'000'000'000);
        // Cuts the raw rate to a multiple of the chosen unit; the remainder keeps the sign, so
        // -123456789 with unit 100 becomes -123456700.
        raw -= raw % units[draw(0, 4)];
        const double rate = Currency::fromRaw(raw).toDouble();
        // Places 0 to 4 index units, so zero places use 10000, one whole, and four places use 1.
        const int decimals = int(draw(0, 4));
        // Builds the failure text from the seconds, the rate to 17 significant digits and the
        // places.
        const auto fail = [&](const QString& what) {
            return u"%1 s at %2, %3 places: %4"_s.arg(Cost::wholeSecondsBetween(start, end))
                .arg(rate, 0, 'g', 17)
                .arg(decimals)
                .arg(what)
                .toUtf8();
        };

        const double unrounded = Cost::costOfSpan(start, end, rate);
        const Currency cost = Cost::costOf(start, end, rate, decimals);
        const qint64 unit = units[decimals];
        // Half a unit, and the two roundings of a double in the comparison itself.
        const double halfUnit = 0.5 * double(unit) / Currency::scale;
        const double away = std::fabs(double(cost.raw()) / Currency::scale - unrounded);
        // A raw value that is not a multiple of the unit would carry digits beyond the places
        // shown; the 4.5e-16 relative slack allows for the double arithmetic.
        if (cost.raw() % unit != 0 || away > halfUnit + std::fabs(unrounded) * 4.5e-16)
            QFAIL(fail(u"%1 for %2"_s.arg(cost.toDouble(), 0, 'f', 4).arg(unrounded, 0, 'g', 17))
                      .constData());

        // Only every tenth case builds texts, to keep the run quick; i%20 picks German for 10, 30
        // and so on, and British for multiples of 20.
        if (i % 10 != 0)
            continue;
        const FormatSettings& s = i % 20 ? german : british;
        const QString fixed = Cost::costText(start, end, rate, decimals, s);
        const QString currency = Cost::costCurrencyText(start, end, rate, decimals, s);
        // The currency text, stripped to its number, must equal the logged fixed text, which must
        // equal the unrounded cost formatted once at those places.
        if (shownNumber(currency, s.decimalSeparator) != fixed ||
            fixed != TextFormats::formatFixed(unrounded, decimals, s))
            QFAIL(fail(fixed + u" logged, "_s + currency + u" shown"_s).constData());
    }
}

void TestMoney::costBeyondMoneyRange() {
    const FormatSettings s = FormatSettings::fromLocale(QLocale(u"en_GB"_s));
    // 1e20 an hour is beyond any money value: the fixed text still shows it, while the currency
    // text and costOf throw.
    QCOMPARE(Cost::costText(clock(9, 0, 0), clock(10, 0, 0), 1e20, 2, s), u"1E20");
    QVERIFY_THROWS_EXCEPTION(TarnbyError,
                             Cost::costCurrencyText(clock(9, 0, 0), clock(10, 0, 0), 1e20, 2, s));
    QVERIFY_THROWS_EXCEPTION(TarnbyError, Cost::costOf(clock(9, 0, 0), clock(10, 0, 0), 1e20, 2));
}

// Days count from midnight on 1899-12-30; noon on 2004-03-12 is 38058.5.
void TestMoney::dateTimeConversion_data() {
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<double>("days");

    QTest::newRow("the epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("noon") << QDateTime(QDate(2004, 3, 12), QTime(12, 0)) << 38058.5;
    QTest::newRow("evening") << QDateTime(QDate(2004, 3, 12), QTime(18, 0)) << 38058.75;
    // 23:59:59.999 is 86399999 of the day's 86400000 milliseconds.
    QTest::newRow("milliseconds") << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999))
                                  << 45351.0 + 86399999.0 / 86400000.0;
}

void TestMoney::dateTimeConversion() {
    QFETCH(QDateTime, local);
    QFETCH(double, days);
    QCOMPARE(DateTimeConversion::fromQDateTime(local), days);
    // Each row is checked in both directions, so the conversion must round-trip.
    QCOMPARE(DateTimeConversion::toQDateTime(days), local);
}

// Values no calendar holds give an invalid date instead of overflowing the conversion.
void TestMoney::dateTimeOutOfRange() {
    // An invalid QDateTime converts to NaN rather than to a number.
    QVERIFY(std::isnan(DateTimeConversion::fromQDateTime(QDateTime())));
    QVERIFY(!DateTimeConversion::toQDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
    QVERIFY(!DateTimeConversion::toQDateTime(std::numeric_limits<double>::infinity()).isValid());
    QVERIFY(!DateTimeConversion::toQDateTime(1e300).isValid());
    const FormatSettings s = FormatSettings::fromLocale(QLocale(u"en_GB"_s));
    // A date no calendar holds formats as an empty text.
    QCOMPARE(TextFormats::formatShortDate(1e300, s), QString());
    // A hair below midnight rounds to the next day's first millisecond.
    QCOMPARE(DateTimeConversion::toQDateTime(38058.0 + 86399999.6 / 86400000.0),
             QDateTime(QDate(2004, 3, 13), QTime(0, 0)));
}

// The rule adds a full stop after a letter or digit and leaves other endings as they are.
void TestMoney::withFullStop_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letter") << u"Disk full"_s << u"Disk full."_s;
    QTest::newRow("digit") << u"Error 5"_s << u"Error 5."_s;
    QTest::newRow("letter beyond ASCII") << u"Fehler: Größe"_s << u"Fehler: Größe."_s;
    QTest::newRow("full stop") << u"Done."_s << u"Done."_s;
    QTest::newRow("exclamation mark") << u"Stop!"_s << u"Stop!"_s;
    QTest::newRow("closing parenthesis") << u"(see above)"_s << u"(see above)"_s;
    // The rule compares codes, so a question mark, above the full stop, gets one too.
    QTest::newRow("question mark") << u"Why?"_s << u"Why?."_s;
    // Empty text stays empty, with no full stop added.
    QTest::newRow("empty") << QString() << QString();
}

void TestMoney::withFullStop() {
    QFETCH(QString, text);
    // The global qualifier reaches the free function, which the test slot's own name would
    // otherwise hide.
    QTEST(::withFullStop(text), "expected");
}

TARNBY_TEST_GUILESS_MAIN(TestMoney)
#include "tst_Money.moc"
