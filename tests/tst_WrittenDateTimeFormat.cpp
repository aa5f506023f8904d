// A log's dates and times read as its file wrote them, whatever the reader's regional formats,
// show in the reader's, and go back to the file in the file's own.
#include "LogEditing.h"
#include "TestFiles.h"
#include "TestFormats.h"
#include "TestRunner.h"

#include "core/EventRowFormat.h"
#include "core/LogDocument.h"
#include "core/LogFile.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A log of one event on each of `dates`, 09:00 to 10:00 at 40.00, as they are written.
QByteArray logDatedOn(const QStringList& dates, const QString& startTime = u"09:00:00"_s) {
    QByteArray bytes = StringTable::fileHeader.toUtf8() + "\r\n40.00\r\n";
    for (const QString& date : dates)
        bytes += date.toUtf8() + "\r\n\t" + startTime.toUtf8() +
                 "\r\n\t10:00:00\r\n\t01:00:00\r\n\t40.00\r\n\t40.00\r\n\tWork\r\n";
    return bytes;
}

QStringList datesOf(const LogFileContent& content) {
    QStringList dates;
    for (const EventRow& row : content.rows)
        dates << row.at(EventColumn::Date);
    return dates;
}

} // namespace

class TestWrittenDateTimeFormat : public QObject {
    Q_OBJECT
private slots:
    // The order of day, month and year: the one every date reads in; among those, the one that
    // keeps the dates in the file's sequence; among those, the reader's own, and the user is told.
    void datesReadInTheFilesOrder_data() {
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("choice");
        QTest::newRow("British, read as American")
            << QStringList{u"05/11/2026"_s, u"13/11/2026"_s} << u"en_US"_s
            << QStringList{u"11/5/2026"_s, u"11/13/2026"_s} << QString();
        QTest::newRow("American, read as British")
            << QStringList{u"11/5/2026"_s, u"11/13/2026"_s} << u"en_GB"_s
            << QStringList{u"05/11/2026"_s, u"13/11/2026"_s} << QString();
        QTest::newRow("year first, read as German")
            << QStringList{u"2026-11-05"_s, u"2026-11-13"_s} << u"de_DE"_s
            << QStringList{u"05.11.2026"_s, u"13.11.2026"_s} << QString();
        QTest::newRow("month names, read as French")
            << QStringList{u"5 Nov 2026"_s, u"13 Nov 2026"_s} << u"fr_FR"_s
            << QStringList{u"05/11/2026"_s, u"13/11/2026"_s} << QString();
        // 11 May then 2 June, or 5 November then 6 February: only one keeps the file's order.
        QTest::newRow("either order, one in sequence")
            << QStringList{u"11/05/2026"_s, u"02/06/2026"_s} << u"en_US"_s
            << QStringList{u"5/11/2026"_s, u"6/2/2026"_s} << QString();
        QTest::newRow("either order, both in sequence: the reader's, and said")
            << QStringList{u"05/11/2026"_s, u"06/11/2026"_s} << u"en_US"_s
            << QStringList{u"5/11/2026"_s, u"6/11/2026"_s} << u"MM/dd/yyyy"_s;
        QTest::newRow("either order, written just as the reader writes: nothing to say")
            << QStringList{u"05/11/2026"_s, u"06/11/2026"_s} << u"en_GB"_s
            << QStringList{u"05/11/2026"_s, u"06/11/2026"_s} << QString();
        QTest::newRow("every day reads alike in both orders: nothing to say")
            << QStringList{u"05/05/2026"_s, u"06/06/2026"_s} << u"en_US"_s
            << QStringList{u"5/5/2026"_s, u"6/6/2026"_s} << QString();
        QTest::newRow("a date that reads in no way keeps its text")
            << QStringList{u"13/11/2026"_s, u"sometime"_s} << u"en_US"_s
            << QStringList{u"11/13/2026"_s, u"sometime"_s} << QString();
    }
    void datesReadInTheFilesOrder() {
        QFETCH(QStringList, written);
        QFETCH(QString, reader);
        QFETCH(QStringList, shown);
        QFETCH(QString, choice);
        const LogFileContent content =
            LogFile::read(logDatedOn(written), u"log.dat"_s, formatsOf(reader), 2);
        QCOMPARE(datesOf(content), shown);
        QCOMPARE(content.dateTimeFormat ? content.dateTimeFormat->choiceNote() : QString(), choice);
    }

    // Times of either clock, read under the other, show in the reader's and cost the same.
    void timesReadInTheFilesClock_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("shown");
        QTest::newRow("AM/PM read by a 24-hour clock")
            << u"9:15:00 PM"_s << u"en_GB"_s << u"21:15:00"_s;
        QTest::newRow("24-hour read by an AM/PM clock")
            << u"21:15:00"_s << u"en_US"_s << u"9:15:00\u202FPM"_s;
        QTest::newRow("lower-case markers") << u"9:15:00 am"_s << u"de_DE"_s << u"09:15:00"_s;
    }
    void timesReadInTheFilesClock() {
        QFETCH(QString, written);
        QFETCH(QString, reader);
        QFETCH(QString, shown);
        const FormatSettings settings = formatsOf(reader);
        const LogFileContent content =
            LogFile::read(logDatedOn({u"13/11/2026"_s}, written), u"log.dat"_s, settings, 2);
        const QString start = content.rows.at(0).at(EventColumn::StartTime);
        // The reader's own text for that time, whatever space its locale puts before "PM".
        const auto time = TextFormats::tryParseTime(shown, settings);
        QVERIFY(time);
        QCOMPARE(start, TextFormats::formatLongTime(*time, settings));
    }

    // Opened, added to and saved, the file keeps its own formats: one file never holds two.
    void savedInTheFilesOwnFormat() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(u"uk.dat"_s);
        const FormatSettings british = formatsOf(u"en_GB"_s);
        const FormatSettings american = formatsOf(u"en_US"_s);
        const EventRowFormat britishRows(british, 2);
        const auto at = [](int day, int hour) {
            return DateTimeConversion::fromQDateTime(
                QDateTime(QDate(2026, 11, day), QTime(hour, 0)));
        };
        const WorkingEvent first{Currency::fromDouble(40), at(13, 9), at(13, 10)};
        const WorkingEvent second{Currency::fromDouble(40), at(20, 14), at(20, 15)};
        LogFile::writeFile(path, u"40.00"_s, {britishRows.newRow(first, at(13, 9), u"One"_s)});

        LogDocument document(american);
        document.open(path);
        QCOMPARE(document.rows().at(0).at(EventColumn::Date), u"11/13/2026"_s);
        logEvent(document, second, at(20, 14), u"Two"_s);
        document.save();

        const EventRows expected = {britishRows.newRow(first, at(13, 9), u"One"_s),
                                    britishRows.newRow(second, at(20, 14), u"Two"_s)};
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), LogFile::toBytes(u"40.00"_s, expected));
    }
};

TARNBY_TEST_GUILESS_MAIN(TestWrittenDateTimeFormat)
#include "tst_WrittenDateTimeFormat.moc"
