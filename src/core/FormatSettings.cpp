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
    s.takeMoneyFormatFrom(locale);
    s.amText = locale.amText();
    s.asciiDigits = locale.zeroDigit() == u"0";
    s.pmText = locale.pmText();
    return s;
}

QLocale FormatSettings::monetaryLocale(const QByteArray& lcAll, const QByteArray& lcMonetary,
                                       const QByteArray& lang) {
    // As the C library takes them: the first that is set names the region.
    for (const QByteArray& value : {lcAll, lcMonetary, lang}) {
        if (value.isEmpty())
            continue;
        QString name = QString::fromLatin1(value);
        // "de_DE.UTF-8@euro": the code set and the modifier name no region of their own.
        for (const QChar end : {u'.', u'@'})
            if (const qsizetype at = name.indexOf(end); at >= 0)
                name.truncate(at);
        if (name.isEmpty() || name == u"C" || name == u"POSIX")
            return QLocale::system();
        return QLocale(name);
    }
    return QLocale::system();
}

void FormatSettings::takeMoneyFormatFrom(const QLocale& region) {
    thousandsSeparator = region.groupSeparator();
    currencySymbol = region.currencySymbol(QLocale::CurrencySymbol);
    positiveCurrencyPattern = currencyPattern(region, currencySymbol, 1.0);
    negativeCurrencyPattern = currencyPattern(region, currencySymbol, -1.0);
    // Qt gives the accounting form "(£5.00)" for some locales; a negative amount shows with its
    // minus sign, as the locale's standard pattern has it.
    if (negativeCurrencyPattern.startsWith(u'(') && negativeCurrencyPattern.endsWith(u')'))
        negativeCurrencyPattern = u'-' + negativeCurrencyPattern.mid(1).chopped(1);
}

FormatSettings FormatSettings::system() {
    FormatSettings settings = fromLocale(QLocale::system());
    // Qt's system locale writes money in the pattern of the texts' language (LANGUAGE): with
    // English texts and German regional formats "€0,03", where the region writes "0,03 €".
    const QLocale region =
        monetaryLocale(qgetenv("LC_ALL"), qgetenv("LC_MONETARY"), qgetenv("LANG"));
    if (region != QLocale::system())
        settings.takeMoneyFormatFrom(region);
    return settings;
}
