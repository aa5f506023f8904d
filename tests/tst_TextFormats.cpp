#include "TextFormats.h"

#include <QTest>

class TestTextFormats : public QObject {
    Q_OBJECT
private slots:
    void probe() {
        for (auto name : {"en_GB", "en_US", "de_DE", "fr_FR"}) {
            FormatSettings s = FormatSettings::fromLocale(QLocale(QString::fromLatin1(name)));
            qDebug() << name << s.shortDatePattern << s.longDatePattern << s.longTimePattern
                     << s.timeSeparator << s.decimalSeparator << s.thousandsSeparator
                     << s.currencySymbol << s.positiveCurrencyPattern << s.negativeCurrencyPattern
                     << TextFormats::formatCurrency(Currency::fromDouble(-12345.675), 2, s)
                     << TextFormats::formatLongTime(0.5 + 1.0 / 24 / 60 * 5, s)
                     << TextFormats::formatShortDate(38058, s);
        }
    }
};

QTEST_GUILESS_MAIN(TestTextFormats)
#include "tst_TextFormats.moc"
