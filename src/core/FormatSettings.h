#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

/// Everything the program's texts need from the user's regional settings. Built once at start-up
/// and passed to every formatter and parser, so tests can run any locale they like.
struct FormatSettings {
    QString shortDatePattern; // Qt date pattern, e.g. "dd/MM/yyyy"
    QString longDatePattern;  // e.g. "dddd, d MMMM yyyy"
    QString longTimePattern;  // hours, minutes and seconds, without a time-zone part
    QChar timeSeparator = u':';
    QChar decimalSeparator = u'.';
    QString thousandsSeparator = QStringLiteral(",");
    QString currencySymbol;
    QString positiveCurrencyPattern = QStringLiteral("%1"); // "%1" stands for the digits
    QString negativeCurrencyPattern = QStringLiteral("-%1");
    QString amText = QStringLiteral("AM");
    QString pmText = QStringLiteral("PM");
    QLocale locale = QLocale::c(); // month and day names for the date patterns
    bool asciiDigits = true;       // the locale writes numbers in the digits 0 to 9

    static FormatSettings fromLocale(const QLocale& locale);
    /// The user's settings; QLocale::system() honours LC_TIME and LC_NUMERIC, and the money
    /// format follows the region of LC_ALL, LC_MONETARY or LANG whatever the texts' language.
    static FormatSettings system();
    /// The region whose money format the user's settings take, from the values of LC_ALL,
    /// LC_MONETARY and LANG; the system locale where none names one.
    static QLocale monetaryLocale(const QByteArray& lcAll, const QByteArray& lcMonetary,
                                  const QByteArray& lang);
    /// The currency symbol, its place and the grouping of `region`.
    void takeMoneyFormatFrom(const QLocale& region);
};
