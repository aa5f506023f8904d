// Saving and reading the data file, over many generated logs in four regional formats: whatever
// the reader accepts, saved and read again, is the same log, and saving it again gives the same
// bytes. The logs mix the texts the program writes with texts edited in from outside.
#include "TestFormats.h"
#include "TestRunner.h"

#include "core/Errors.h"
#include "core/LogFile.h"
#include "core/TextFormats.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString fileName = QStringLiteral("generated.dat");

class LogMaker {
public:
    LogMaker(quint32 seed, const FormatSettings& settings) : m_random(seed), m_settings(settings) {}

    QString rateText() { return pick({money(), money(), QStringLiteral("40"), oddText()}); }

    EventRows rows() {
        EventRows rows;
        const int count = bounded(0, 40);
        for (int i = 0; i < count; ++i)
            rows.append(row());
        return rows;
    }

private:
    int bounded(int from, int to) { return static_cast<int>(m_random.bounded(from, to + 1)); }

    QString pick(std::initializer_list<QString> texts) {
        return *(texts.begin() + bounded(0, static_cast<int>(texts.size()) - 1));
    }

    QString money() {
        const double amount = bounded(0, 5'000'000) / 100.0;
        return TextFormats::formatFixed(amount, bounded(0, 4), m_settings);
    }

    QString time() {
        return QStringLiteral("%1:%2:%3")
            .arg(bounded(0, 30), 2, 10, QChar(u'0'))
            .arg(bounded(0, 59), 2, 10, QChar(u'0'))
            .arg(bounded(0, 59), 2, 10, QChar(u'0'));
    }

    QString date() {
        return TextFormats::formatShortDate(QDate(2026, 1, 1).addDays(bounded(-4000, 4000)),
                                            m_settings);
    }

    // What a user or another program may leave in a file edited by hand.
    QString oddText() {
        return pick({QString(), QStringLiteral(" "), QStringLiteral("1E308"),
                     QStringLiteral("-0,5"), QStringLiteral("12.345,67"), QStringLiteral("nan"),
                     QStringLiteral("99:99:99"), QStringLiteral("£ 40.00"),
                     QStringLiteral("tab\tinside"), QStringLiteral("line\nbreak"),
                     QStringLiteral("nul\0inside"), QStringLiteral("Überstunden – Café"),
                     QStringLiteral("\U0001F600 emoji"), QStringLiteral("trailing  ")});
    }

    EventRow row() {
        const bool odd = bounded(0, 5) == 0;
        QStringList texts{odd ? oddText() : date(),
                          time(),
                          time(),
                          time(),
                          money(),
                          money(),
                          pick({QStringLiteral("Drafting"), QString(), oddText()})};
        if (odd)
            texts[bounded(1, 5)] = oddText();
        for (int extra = bounded(-1, 2); extra > 0; --extra)
            texts << oddText();
        if (bounded(0, 30) == 0)
            texts.resize(bounded(1, 6)); // a row cut short
        return texts;
    }

    QRandomGenerator m_random;
    const FormatSettings& m_settings;
};

// A rate text that shows no decimal separator, or the current one.
bool inCurrentSeparator(const QString& rateText, const FormatSettings& settings) {
    QChar separator = settings.decimalSeparator;
    TextFormats::readAmountText(rateText, settings.decimalSeparator, &separator);
    return separator == settings.decimalSeparator;
}

} // namespace

class TestLogFileRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void savedLogReadsBackTheSame_data();
    void savedLogReadsBackTheSame();
};

void TestLogFileRoundTrip::savedLogReadsBackTheSame_data() {
    QTest::addColumn<QString>("locale");
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestLogFileRoundTrip::savedLogReadsBackTheSame() {
    QFETCH(QString, locale);
    const FormatSettings settings = formatsOf(locale);
    int accepted = 0;
    for (quint32 seed = 1; seed <= 300; ++seed) {
        LogMaker maker(seed, settings);
        const QString rateText = maker.rateText();
        const EventRows rows = maker.rows();
        const int decimals = static_cast<int>(seed % 5);
        const QByteArray written = LogFile::toBytes(rateText, rows);
        LogFileContent content;
        try {
            content = LogFile::read(written, fileName, settings, decimals);
        } catch (const TarnbyError&) {
            continue; // a log the reader refuses: only what it accepts must come back
        }
        ++accepted;
        const QByteArray saved = LogFile::toBytes(content.rateText, content.rows);
        const QString context = u"seed %1"_s.arg(seed);
        // Saved, the bytes read back as the same texts, and saving those gives the same bytes.
        const LogFileContent parsed = LogFile::parse(saved, fileName);
        QVERIFY2(parsed.rateText == content.rateText && parsed.rows == content.rows,
                 qPrintable(context));
        QVERIFY2(LogFile::toBytes(parsed.rateText, parsed.rows) == saved, qPrintable(context));
        // Read again as the program reads a file, nothing changes: every row it re-formatted is
        // in the current format already. Texts in the other decimal separator that stay as they
        // are (the rate box's text, amounts kept as written) can tip the file's separator once
        // the rows re-formatted at no decimal places no longer show it, so they are left out.
        if (content.rowsKeptAsWritten > 0 || !inCurrentSeparator(content.rateText, settings))
            continue;
        const LogFileContent again = LogFile::read(saved, fileName, settings, decimals);
        QVERIFY2(again.rateText == content.rateText,
                 qPrintable(u"%1: \"%2\" read as \"%3\", then \"%4\""_s.arg(context).arg(
                     rateText, content.rateText, again.rateText)));
        QVERIFY2(again.rows == content.rows, qPrintable(context));
    }
    // Most generated logs are ones the reader takes.
    QVERIFY2(accepted > 100, qPrintable(QString::number(accepted)));
}

TARNBY_TEST_GUILESS_MAIN(TestLogFileRoundTrip)
#include "tst_LogFileRoundTrip.moc"
