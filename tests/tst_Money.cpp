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

using namespace Qt::StringLiterals;

namespace {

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
    void aRateNoMoneyValueHoldsIsTooLargeHoweverLong_data();
    void aRateNoMoneyValueHoldsIsTooLargeHoweverLong();

    void wholeSeconds_data();
    void wholeSeconds();
    void wholeSecondsAgreeWithElapsedText();
    void costTexts_data();
    void costTexts();
    void costBeyondMoneyRange();

    void dateTimeConversion_data();
    void dateTimeConversion();
    void dateTimeOutOfRange();

    void withFullStop_data();
    void withFullStop();
};

void TestMoney::currencyFromDouble_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("rate") << 37.5 << Q_INT64_C(375000);
    QTest::newRow("negative") << -37.5 << Q_INT64_C(-375000);
    QTest::newRow("negative zero") << -0.0 << Q_INT64_C(0);
    QTest::newRow("fifth decimal rounds up") << 2.00006 << Q_INT64_C(20001);
    QTest::newRow("fifth decimal rounds down") << 2.00004 << Q_INT64_C(20000);
    QTest::newRow("sum of binary fractions") << 0.1 + 0.2 << Q_INT64_C(3000);
    QTest::newRow("tiny") << 1e-300 << Q_INT64_C(0);
    // Halves go to the even neighbour as the amount is written, wherever its binary value lies.
    QTest::newRow("half to even zero") << 0.00005 << Q_INT64_C(0);
    QTest::newRow("half up to even") << 0.00015 << Q_INT64_C(2);
    QTest::newRow("half down to even") << 0.00025 << Q_INT64_C(2);
    QTest::newRow("half of a larger amount") << 2.00005 << Q_INT64_C(20000);
    QTest::newRow("half up of a larger amount") << 2.00015 << Q_INT64_C(20002);
    QTest::newRow("negative half") << -0.00015 << Q_INT64_C(-2);
    QTest::newRow("largest whole half") << 922337203685477.5 << Q_INT64_C(9223372036854775000);
    QTest::newRow("smallest whole half") << -922337203685477.5 << Q_INT64_C(-9223372036854775000);
}

void TestMoney::currencyFromDouble() {
    QFETCH(double, amount);
    QTEST(Currency::fromDouble(amount).raw(), "raw");
}

void TestMoney::currencyOutOfRange_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("message");

    // 922337203685477.625 is the next double above the largest whole half.
    QTest::newRow("just above the range") << 922337203685477.625 << u"too large"_s;
    QTest::newRow("just below the range") << -922337203685477.625 << u"too large"_s;
    QTest::newRow("10^15") << 1e15 << u"too large"_s;
    QTest::newRow("huge") << 1e300 << u"too large"_s;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << u"too large"_s;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << u"too large"_s;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << u"not a number"_s;
}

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

void TestMoney::aRateNoMoneyValueHoldsIsTooLargeHoweverLong_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("31 digits") << QString(31, u'9');
    QTest::newRow("400 digits") << u"1"_s + QString(399, u'0');
    QTest::newRow("400 digits, negative") << u"-"_s + QString(400, u'9');
    QTest::newRow("400 digits and decimals") << QString(400, u'4') + u".50"_s;
    QTest::newRow("an exponent beyond a double") << u"1e999"_s;
}

void TestMoney::aRateNoMoneyValueHoldsIsTooLargeHoweverLong() {
    QFETCH(QString, text);
    try {
        HourlyRate::fromText(text, british());
        QFAIL("the rate was taken");
    } catch (const TarnbyError& error) {
        QVERIFY2(error.message().startsWith(u"The amount "_s) &&
                     error.message().endsWith(u" is too large for a money value"_s),
                 qPrintable(error.message()));
        QVERIFY2(error.message().size() < 80, qPrintable(error.message())); // one line
    }
}

void TestMoney::wholeSeconds_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<qint64>("seconds");

    const QDate day(2024, 3, 12);
    QTest::newRow("five seconds") << clock(9, 0, 0) << clock(9, 0, 5) << Q_INT64_C(5);
    QTest::newRow("either order") << clock(9, 0, 5) << clock(9, 0, 0) << Q_INT64_C(5);
    QTest::newRow("an hour") << clock(9, 0, 0) << clock(10, 0, 0) << Q_INT64_C(3600);
    QTest::newRow("5.9 seconds are cut") << clock(9, 0, 0) << clock(9, 0, 5, 900) << Q_INT64_C(5);
    QTest::newRow("milliseconds round first") << 0.0 << 4.9996 / 86400 << Q_INT64_C(5);
    QTest::newRow("captured moments")
        << moment(day, QTime(9, 0, 0)) << moment(day, QTime(9, 0, 5)) << Q_INT64_C(5);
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
    for (int start = 0; start < 86400 - 3600; start += 7) {
        const QTime startTime = QTime(0, 0).addSecs(start);
        for (const int span : {1, 5, 3600}) {
            const double from = moment(day, startTime);
            const double to = moment(day, startTime.addSecs(span));
            const QString elapsed = TextFormats::formatDuration(to - from, s);
            QCOMPARE(Cost::wholeSecondsBetween(from, to), span);
            QCOMPARE(elapsed, QTime(0, 0).addSecs(span).toString(u"HH:mm:ss"));
        }
    }
}

void TestMoney::costTexts_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<qint64>("currencyRaw");

    const auto add = [](const char* name, double from, double to, double rate, int decimals,
                        const QString& fixed, qint64 currencyRaw) {
        for (const char* locale : {"en_GB", "en_US", "de_DE", "fr_FR"}) {
            const FormatSettings s =
                FormatSettings::fromLocale(QLocale(QString::fromLatin1(locale)));
            QString localFixed = fixed;
            localFixed.replace(u'.', s.decimalSeparator);
            QTest::addRow("%s %s", locale, name) << QString::fromLatin1(locale) << from << to
                                                 << rate << decimals << localFixed << currencyRaw;
        }
    };
    add("an hour and a half at 25", clock(9, 0, 0), clock(10, 30, 0), 25.0, 2, u"37.50"_s, 375000);
    add("30:20 at 40", clock(9, 0, 0), clock(9, 30, 20), 40.0, 2, u"20.22"_s, 202222);
    add("30:30 at 40", clock(9, 0, 0), clock(9, 30, 30), 40.0, 2, u"20.33"_s, 203333);
    add("five seconds", clock(9, 0, 0), clock(9, 0, 5), 3600.0, 2, u"5.00"_s, 50000);
    add("5.9 seconds cost five", clock(9, 0, 0), clock(9, 0, 5, 900), 3600.0, 2, u"5.00"_s, 50000);
    add("either order", clock(10, 30, 0), clock(9, 0, 0), 25.0, 2, u"37.50"_s, 375000);
    add("negative rate", clock(9, 0, 0), clock(10, 0, 0), -10.0, 2, u"-10.00"_s, -100000);
    add("zero places", clock(9, 0, 0), clock(10, 0, 0), 0.4, 0, u"0"_s, 4000);
    // A second at 0.90 an hour costs 0.00025: the money value takes the even 0.0002 before it
    // is shown, the fixed text rounds the half away from zero.
    add("money rounds first", clock(9, 0, 0), clock(9, 0, 1), 0.90, 4, u"0.0003"_s, 2);
}

void TestMoney::costTexts() {
    QFETCH(QString, locale);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, rate);
    QFETCH(int, decimals);
    QFETCH(qint64, currencyRaw);
    const FormatSettings s = FormatSettings::fromLocale(QLocale(locale));
    QTEST(Cost::CalcCostStr(from, to, rate, decimals, s), "fixed");
    QCOMPARE(Cost::CalcCostCurrStr(from, to, rate, decimals, s),
             TextFormats::formatCurrency(Currency::fromRaw(currencyRaw), decimals, s));
}

void TestMoney::costBeyondMoneyRange() {
    const FormatSettings s = FormatSettings::fromLocale(QLocale(u"en_GB"_s));
    QCOMPARE(Cost::CalcCostStr(clock(9, 0, 0), clock(10, 0, 0), 1e20, 2, s), u"1E20");
    QVERIFY_THROWS_EXCEPTION(TarnbyError,
                             Cost::CalcCostCurrStr(clock(9, 0, 0), clock(10, 0, 0), 1e20, 2, s));
}

void TestMoney::dateTimeConversion_data() {
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<double>("days");

    QTest::newRow("the epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("noon") << QDateTime(QDate(2004, 3, 12), QTime(12, 0)) << 38058.5;
    QTest::newRow("evening") << QDateTime(QDate(2004, 3, 12), QTime(18, 0)) << 38058.75;
    QTest::newRow("milliseconds") << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999))
                                  << 45351.0 + 86399999.0 / 86400000.0;
}

void TestMoney::dateTimeConversion() {
    QFETCH(QDateTime, local);
    QFETCH(double, days);
    QCOMPARE(DateTimeConversion::fromQDateTime(local), days);
    QCOMPARE(DateTimeConversion::toQDateTime(days), local);
}

// Values no calendar holds give an invalid date instead of overflowing the conversion.
void TestMoney::dateTimeOutOfRange() {
    QVERIFY(std::isnan(DateTimeConversion::fromQDateTime(QDateTime())));
    QVERIFY(!DateTimeConversion::toQDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
    QVERIFY(!DateTimeConversion::toQDateTime(std::numeric_limits<double>::infinity()).isValid());
    QVERIFY(!DateTimeConversion::toQDateTime(1e300).isValid());
    const FormatSettings s = FormatSettings::fromLocale(QLocale(u"en_GB"_s));
    QCOMPARE(TextFormats::formatShortDate(1e300, s), QString());
    // A hair below midnight rounds to the next day's first millisecond.
    QCOMPARE(DateTimeConversion::toQDateTime(38058.0 + 86399999.6 / 86400000.0),
             QDateTime(QDate(2004, 3, 13), QTime(0, 0)));
}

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
    QTest::newRow("empty") << QString() << QString();
}

void TestMoney::withFullStop() {
    QFETCH(QString, text);
    QTEST(::withFullStop(text), "expected");
}

TARNBY_TEST_GUILESS_MAIN(TestMoney)
#include "tst_Money.moc"
