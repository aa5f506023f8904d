#include "LogEditing.h"
#include "TestDoubles.h"
#include "TestFormats.h"
#include "TestRunner.h"
#include "VerifyPrompts.h"
#include "core/LiveSummary.h"
#include "core/LogFile.h"
#include "core/SummaryModel.h"
#include "summary/SummaryWindow.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

TDateTime at(QDate day, QTime time) {
    return DateTimeConversion::fromQDateTime(QDateTime(day, time));
}

// An event on `day` from 09:00 for `hours` at 10 an hour.
WorkingEvent eventOf(QDate day, int hours) {
    return {Currency::fromDouble(10), at(day, QTime(9, 0)), at(day, QTime(9 + hours, 0))};
}

QByteArray readAll(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The part of a picture drawn in any other colour than its top left corner's.
QRect drawnArea(const QImage& picture) {
    const QRgb background = picture.pixel(0, 0);
    QRect drawn;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != background)
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

} // namespace

class TestSummaryWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<LogDocument> document;
    std::unique_ptr<SummaryWindow> window;

    LogHistory& history() { return historyOf(*document); }
    QString path(const QString& name) const { return folder->filePath(name); }
    template <typename T> T* child(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no child named %s", qPrintable(name));
        return found;
    }
    /// The table as the window shows it, a line of "|"-separated texts per line.
    QStringList shownTable() const {
        const QAbstractItemModel* model = child<QTableView>(u"summaryTable"_s)->model();
        QStringList lines;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < model->columnCount(); ++column)
                texts << model->index(row, column).data().toString();
            lines << texts.join(u'|');
        }
        return lines;
    }
    /// Lets the summary catch up with the log, as the event loop does after a change.
    void settle() { QTRY_VERIFY(!window->summary().isPending()); }
    void groupBy(const QString& period) {
        auto* periods = child<QComboBox>(u"periodChoice"_s);
        periods->setCurrentIndex(periods->findText(period));
    }
    /// Two events in March 2026 (1 and 2 hours) and one in April (3 hours).
    void logThreeEvents() {
        logEvent(*document, eventOf({2026, 3, 2}, 1), at({2026, 3, 2}, QTime(10, 0)));
        logEvent(*document, eventOf({2026, 3, 20}, 2), at({2026, 3, 20}, QTime(11, 0)));
        logEvent(*document, eventOf({2026, 4, 7}, 3), at({2026, 4, 7}, QTime(12, 0)));
    }

private slots:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder->path());
        prompts = std::make_unique<ScriptedPrompts>();
        document = std::make_unique<LogDocument>(british());
        window = std::make_unique<SummaryWindow>(*document, british(), *prompts);
        window->show();
        groupBy(u"Month"_s);
        settle();
    }
    void cleanup() {
        window.reset();
        document.reset();
        verifyPromptsUsedAsScripted(*prompts);
        prompts.reset();
        folder.reset();
    }

    void anEmptyLogShowsAnEmptyTableAndSaysSo() {
        QVERIFY(shownTable().isEmpty());
        QCOMPARE(child<QLabel>(u"summaryNote"_s)->text(), u"The log holds no events."_s);
        QVERIFY(!child<QPushButton>(u"saveChartButton"_s)->isEnabled());
    }

    // Every change of the log reaches the summary, through the history as the window makes
    // it: an event logged, edited, undone and redone, deleted.
    void followsEveryChangeOfTheLog() {
        logThreeEvents();
        settle();
        const QStringList before = {u"March 2026|2|03:00:00|£30.00"_s,
                                    u"April 2026|1|03:00:00|£30.00"_s,
                                    u"Total|3|06:00:00|£60.00"_s};
        QCOMPARE(shownTable(), before);

        // The April event moved to 09:00-14:00.
        history().editEvent(2, eventOf({2026, 4, 7}, 5), u"longer"_s);
        settle();
        const QStringList edited = {u"March 2026|2|03:00:00|£30.00"_s,
                                    u"April 2026|1|05:00:00|£50.00"_s,
                                    u"Total|3|08:00:00|£80.00"_s};
        QCOMPARE(shownTable(), edited);
        history().undo();
        settle();
        QCOMPARE(shownTable(), before);
        history().redo();
        settle();
        QCOMPARE(shownTable(), edited);
        history().deleteRows({0, 1});
        settle();
        QCOMPARE(shownTable(),
                 (QStringList{u"April 2026|1|05:00:00|£50.00"_s, u"Total|1|05:00:00|£50.00"_s}));
    }

    // New decimal places re-format the rows, and the summary's money follows; so it does when
    // the rows keep their texts.
    void followsTheDecimalPlaces() {
        logThreeEvents();
        document->setDecimalPlaces(3);
        settle();
        QCOMPARE(shownTable().constLast(), u"Total|3|06:00:00|£60.000"_s);
        document->setDecimalPlacesKeepingRows(0);
        settle();
        QCOMPARE(shownTable().constLast(), u"Total|3|06:00:00|£60"_s);
    }

    void followsThePeriodAndTheDays() {
        logThreeEvents();
        groupBy(u"Year"_s);
        settle();
        QCOMPARE(shownTable(),
                 (QStringList{u"2026|3|06:00:00|£60.00"_s, u"Total|3|06:00:00|£60.00"_s}));
        window->setFilter({QString(), {QDate(2026, 3, 15), QDate(2026, 4, 30)}});
        settle();
        QCOMPARE(shownTable(),
                 (QStringList{u"2026|2|05:00:00|£50.00"_s, u"Total|2|05:00:00|£50.00"_s}));
        QCOMPARE(child<QLabel>(u"summaryDays"_s)->text(), u"15/03/2026 to 30/04/2026"_s);
        window->setFilter({QString(), {QDate(2027, 1, 1), QDate()}});
        settle();
        QVERIFY(shownTable().isEmpty());
        QCOMPARE(child<QLabel>(u"summaryNote"_s)->text(), u"No events fall on the days chosen."_s);
    }

    // A burst of changes is added up once, when the event loop comes round again.
    void aBurstOfChangesIsAddedUpOnce() {
        QSignalSpy updates(&window->summary(), &LiveSummary::updated);
        logThreeEvents();
        history().deleteRows({0});
        QVERIFY(window->summary().isPending());
        settle();
        QCOMPARE(updates.count(), 1);
    }

    // Closed, the window adds nothing up; shown again, it shows the log as it is now.
    void catchesUpWhenShownAgain() {
        QSignalSpy updates(&window->summary(), &LiveSummary::updated);
        window->close();
        logThreeEvents();
        QCoreApplication::processEvents();
        QCOMPARE(updates.count(), 0);
        window->show();
        settle();
        QCOMPARE(shownTable().constLast(), u"Total|3|06:00:00|£60.00"_s);
    }

    // A log too large to add up between two frames is added up on a thread of its own, and
    // the lines that arrive are those of the log as it is now, not as it was.
    void aLargeLogIsAddedUpAside() {
        EventRows rows;
        const EventRow row = {u"02/03/2026"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s,
                              u"10.00"_s,      u"10.00"_s,    QString()};
        rows.fill(row, LiveSummary::rowsAddedUpAside);
        insertRows(*document, 0, rows);
        QCoreApplication::processEvents(); // the adding up begins
        logEvent(*document, eventOf({2026, 4, 7}, 3), at({2026, 4, 7}, QTime(12, 0)));
        settle();
        QCOMPARE(
            shownTable().constLast(),
            u"Total|%1|%2:00:00|£%3.00"_s.arg(LiveSummary::rowsAddedUpAside + 1)
                .arg(LiveSummary::rowsAddedUpAside + 3)
                .arg(QLocale(QLocale::English).toString((LiveSummary::rowsAddedUpAside + 3) * 10)));
    }

    void saysHowManyEventsDoNotRead() {
        EventRows rows = {
            {u"02/03/2026"_s,
             u"09:00:00"_s,
             u"10:00:00"_s,
             u"01:00:00"_s,
             u"10.00"_s,
             u"ten"_s,
             {}},
            {u"someday"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"10.00"_s, u"10.00"_s, {}},
            {u"the 2nd"_s, u"09:00:00"_s, u"10:00:00"_s, u"long"_s, u"10.00"_s, u"10.00"_s, {}},
        };
        insertRows(*document, 0, rows);
        settle();
        QCOMPARE(shownTable(),
                 (QStringList{u"March 2026|1|01:00:00|£0.00"_s, u"Undated|2|01:00:00|£20.00"_s,
                              u"Total|3|02:00:00|£20.00"_s}));
        QCOMPARE(child<QLabel>(u"summaryNote"_s)->text(),
                 u"2 events whose dates do not read are counted as Undated, and left out of the "
                 u"chart. 2 events whose times or costs do not read count them as 0."_s);
    }

    void savesTheChartAsAPicture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PNG") << u"chart.png"_s << QByteArray("png");
        QTest::newRow("SVG, the extension in capitals") << u"chart.SVG"_s << QByteArray("svg");
    }
    void savesTheChartAsAPicture() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        logThreeEvents();
        settle();
        QCoreApplication::processEvents(); // the window laid out anew
        const QSize shown = child<QWidget>(u"summaryChart"_s)->size();
        prompts->fileChoices.enqueue(path(name));
        child<QPushButton>(u"saveChartButton"_s)->click();
        QImageReader reader(path(name));
        QCOMPARE(reader.format(), format);
        const QImage picture = reader.read();
        QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
        if (format == "png") {
            // Twice the size shown, for a sharp picture on a fine screen or on paper, and the
            // chart laid out over all of it, not drawn in a corner at some size of its own.
            QCOMPARE(picture.size(), shown * 2);
            const QRect drawn = drawnArea(picture);
            QVERIFY2(drawn.width() > picture.width() * 3 / 4 &&
                         drawn.height() > picture.height() * 3 / 4,
                     qPrintable(u"drawn in %1,%2 %3x%4"_s.arg(drawn.x())
                                    .arg(drawn.y())
                                    .arg(drawn.width())
                                    .arg(drawn.height())));
        } else {
            const QString viewBox =
                u"viewBox=\"0 0 %1 %2\""_s.arg(shown.width()).arg(shown.height());
            QVERIFY2(readAll(path(name)).contains(viewBox.toUtf8()), qPrintable(viewBox));
        }
    }

    // The table goes out as the log's export writes it: the heading as words, every text quoted,
    // money as plain numbers, lines ended by CR LF.
    void exportsTheTableQuoted() {
        insertRows(*document, 0,
                   {
                       {u"02/03/2026"_s,
                        u"09:00:00"_s,
                        u"10:30:00"_s,
                        u"01:30:00"_s,
                        u"10.00"_s,
                        u"1234.50"_s,
                        {}},
                       {u"someday"_s,
                        u"09:00:00"_s,
                        u"10:00:00"_s,
                        u"01:00:00"_s,
                        u"10.00"_s,
                        u"10.00"_s,
                        {}},
                   });
        settle();
        prompts->fileChoices.enqueue(path(u"summary.csv"_s));
        child<QPushButton>(u"exportButton"_s)->click();
        QCOMPARE(readAll(path(u"summary.csv"_s)),
                 QByteArray("Period,Events,Time,Cost\r\n"
                            "\"March 2026\",\"1\",\"01:30:00\",\"1234.50\"\r\n"
                            "\"Undated\",\"1\",\"01:00:00\",\"10.00\"\r\n"
                            "\"Total\",\"2\",\"02:30:00\",\"1244.50\"\r\n"));
    }

    // Whatever is written from the summary never takes the place of the log's own file.
    void neverWritesOverTheLog() {
        logThreeEvents();
        document->saveAs(path(u"week.dat"_s));
        settle();
        const QByteArray log = readAll(path(u"week.dat"_s));
        prompts->fileChoices.enqueue(path(u"week.dat"_s));
        child<QPushButton>(u"exportButton"_s)->click();
        // What is proposed is a file of its own beside the log.
        QCOMPARE(prompts->fileDialogs.constLast().directory, folder->path());
        QCOMPARE(prompts->fileDialogs.constLast().fileName, u"week Summary.csv"_s);
        QCOMPARE(readAll(path(u"week.dat"_s)), log);
        const QStringList errors = prompts->takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.constFirst().contains(u"is the log itself"_s),
                 qPrintable(errors.constFirst()));
    }

    // Printed, the summary holds the table and the chart as a picture.
    void thePrintedSummaryHoldsTheTableAndTheChart() {
        logThreeEvents();
        settle();
        const std::unique_ptr<QTextDocument> printed = window->printable(45000.0);
        const QString text = printed->toPlainText();
        QVERIFY2(text.contains(u"Summary by Month"_s), qPrintable(text));
        QVERIFY2(text.contains(u"Total\t3\t06:00:00\t£60.00"_s), qPrintable(text));
        QCOMPARE(text.count(QChar::ObjectReplacementCharacter), 1);
    }

    // The window opens where it was closed, grouped as it was.
    void opensAsItWasClosed() {
        groupBy(u"Week"_s);
        window->resize(window->size() + QSize(40, 30));
        const QSize size = window->size();
        window->close();
        window = std::make_unique<SummaryWindow>(*document, british(), *prompts);
        QCOMPARE(child<QComboBox>(u"periodChoice"_s)->currentText(), u"Week"_s);
        QCOMPARE(window->summary().period(), SummaryPeriod::Week);
        window->show();
        QTRY_COMPARE(window->size(), size);
    }
};

TARNBY_TEST_MAIN(TestSummaryWindow)
#include "tst_SummaryWindow.moc"
