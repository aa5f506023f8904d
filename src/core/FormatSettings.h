#pragma once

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

    static FormatSettings fromLocale(const QLocale& locale);
    /// The user's settings; QLocale::system() honours LC_TIME, LC_NUMERIC and LC_MONETARY.
    static FormatSettings system();
};
