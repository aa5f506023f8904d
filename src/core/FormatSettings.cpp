#include "core/FormatSettings.h"

#include <QRegularExpression>

namespace {

// Qt's long time pattern may carry a time-zone part ("t"); our texts never show one.
QString withoutTimeZone(const QString& pattern) {
    QString result;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    return result.simplified();
}

QChar timeSeparatorOf(const QString& pattern) {
    bool seenHour = false;
    for (const QChar c : pattern) {
        if (c == u'h' || c == u'H') {
            seenHour = true;
        } else if (seenHour) {
            if (!c.isLetter() && c != u'\'')
                return c;
            break;
        }
    }
    return u':';
}

// The locale's currency pattern for a sign, with "%1" where the digits go.
QString currencyPattern(const QLocale& locale, const QString& symbol, double sample) {
    QString text = locale.toCurrencyString(sample, symbol, 0);
    const qsizetype at = text.indexOf(u'1');
    if (at < 0 || text.indexOf(u'1', at + 1) >= 0)
        return sample < 0 ? QStringLiteral("-%1") : QStringLiteral("%1");
    return text.replace(at, 1, QStringLiteral("%1"));
}

// A short date with a two-digit year reads ambiguously in a log kept for years: the year is
// written in full.
QString withFourDigitYear(QString pattern) {
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    return pattern.replace(twoDigitYear, QStringLiteral("yyyy"));
}

} // namespace

FormatSettings FormatSettings::fromLocale(const QLocale& locale) {
    FormatSettings s;
    s.locale = locale;
    s.shortDatePattern = withFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
    s.longDatePattern = locale.dateFormat(QLocale::LongFormat);
    s.longTimePattern = withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    s.timeSeparator = timeSeparatorOf(s.longTimePattern);
    const QString decimal = locale.decimalPoint();
    s.decimalSeparator = decimal.isEmpty() ? QChar(u'.') : decimal.front();
    s.thousandsSeparator = locale.groupSeparator();
    s.currencySymbol = locale.currencySymbol(QLocale::CurrencySymbol);
    s.positiveCurrencyPattern = currencyPattern(locale, s.currencySymbol, 1.0);
    s.negativeCurrencyPattern = currencyPattern(locale, s.currencySymbol, -1.0);
    // Qt gives the accounting form "(£5.00)" for some locales; a negative amount shows with its
    // minus sign, as the locale's standard pattern has it.
    if (s.negativeCurrencyPattern.startsWith(u'(') && s.negativeCurrencyPattern.endsWith(u')'))
        s.negativeCurrencyPattern = u'-' + s.negativeCurrencyPattern.mid(1).chopped(1);
    s.amText = locale.amText();
    s.pmText = locale.pmText();
    return s;
}

FormatSettings FormatSettings::system() {
    return fromLocale(QLocale::system());
}
