/*
 * Drives the main window through its filter bar as a user would: typing in the search field,
 * picking entries of the days box, clicking column headings and rows. It then checks what the list
 * shows, the totals of the rows shown, and what delete, undo, copy, edit, print and export do to
 * the log behind the filter. Before each test, init builds a new temporary folder, clock, scripted
 * prompts and window, and cleanup destroys the window before handing the prompts to
 * verifyPromptsUsedAsScripted. Dialogs, file names and button choices are answered by queuing them
 * on the prompts before the action that asks for them. The six-event log is written to a file and
 * opened through the File Open action, so the window loads it as it would any file picked from
 * disk.
 */
#include "PdfTools.h"
#include "TestDoubles.h"
#include "TestFormats.h"
#include "TestRunner.h"
#include "VerifyPrompts.h"
#include "app/MainWindow.h"
#include "controls/DateEdit.h"
#include "core/EventLogModel.h"
#include "core/LogDocument.h"
#include "core/LogFile.h"
#include "core/ShownRowsModel.h"
#include "core/StringTable.h"
#include "dialogs/DateRangeDialog.h"
#include "dialogs/EditEventDialog.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Six events in a log kept for a while; the clock stands at Friday 12 March 2004, 09:00.
EventRows sixEvents() {
    // Columns run date, start, end, elapsed, rate, cost, comments, as the PDF lines of the print
    // test show. The dates fall around the clock's Friday: 1 March is the Monday of last week, 10
    // to 12 March fall in this week and none in February, so each entry of the days box picks a
    // different set. Each cost is the elapsed hours times the 10.00 rate; for example 00:45:00
    // gives 7.50.
    return {
        {u"10/03/2004"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"10.00"_s, u"10.00"_s,
         u"Smith report"_s},
        {u"11/03/2004"_s, u"09:00:00"_s, u"11:00:00"_s, u"02:00:00"_s, u"10.00"_s, u"20.00"_s,
         u"Jones call"_s},
        {u"11/03/2004"_s, u"13:00:00"_s, u"13:30:00"_s, u"00:30:00"_s, u"10.00"_s, u"5.00"_s,
         u"Smith meeting"_s},
        {u"12/03/2004"_s, u"08:00:00"_s, u"12:00:00"_s, u"04:00:00"_s, u"10.00"_s, u"40.00"_s,
         u"Smith design"_s},
        {u"12/03/2004"_s, u"14:00:00"_s, u"14:15:00"_s, u"00:15:00"_s, u"10.00"_s, u"2.50"_s,
         u"Brown email"_s},
        {u"01/03/2004"_s, u"09:00:00"_s, u"09:45:00"_s, u"00:45:00"_s, u"10.00"_s, u"7.50"_s,
         u"Smith invoice"_s},
    };
}

} // namespace

class TestFilterBar : public QObject {
    Q_OBJECT

    std::unique_ptr<ManualClock> clock;
    // Collects what the window asks for and says: tests fill its queues of dialog scripts, file
    // choices and button choices before an action, then read back its messages, questions, beeps
    // and count of dialogs shown.
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<MainWindow> window;
    // A new temporary folder for each test holds the log files, the PDFs and exports and, through
    // QSettings::setPath in init, the settings.
    std::unique_ptr<QTemporaryDir> folder;

    // Stops the whole run with the missing name instead of returning null, so a renamed widget
    // fails at the lookup rather than crashing at its first use.
    template <typename T> T* child(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no child named %s", qPrintable(name));
        return found;
    }
    QTableView* list() const { return child<QTableView>(u"eventList"_s); }
    QLineEdit* searchField() const { return child<QLineEdit>(u"searchField"_s); }
    QComboBox* daysBox() const { return child<QComboBox>(u"daysBox"_s); }
    QAction* action(const QString& name) const { return child<QAction>(name); }
    QString label(const QString& name) const { return child<QLabel>(name)->text(); }
    bool labelShows(const QString& name) const { return child<QLabel>(name)->isVisible(); }
    // The document's model, in the log's own order; list()->model() instead holds only the rows
    // that the filter and sort let through, in the order shown.
    const EventLogModel& log() const { return window->document().model(); }
    QString path(const QString& name) const { return folder->filePath(name); }

    /// The comments of the rows as the list shows them.
    QStringList shownNames() const {
        QStringList names;
        // Reads through the view's model, so the names follow the filter and any sort.
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, EventColumn::Comments).data().toString();
        return names;
    }
    /// The comments of the log's rows, in the log's order.
    QStringList logNames() const {
        QStringList names;
        for (const EventRow& row : log().rows())
            names << row.at(EventColumn::Comments);
        return names;
    }
    // Sorted, so the result does not depend on the order in which the selection model lists rows;
    // tests compare it against alphabetical lists.
    QStringList selectedNames() const {
        QStringList names;
        for (const QModelIndex& index :
             list()->selectionModel()->selectedRows(EventColumn::Comments))
            names << index.data().toString();
        names.sort();
        return names;
    }

    /// Opens the six events from a file, as a user would, and shows the window.
    void openSixEvents() {
        // Written through LogFile with a 10.00 rate, then opened through FileOpen1 with its path
        // queued as the file choice, so the window reads it as it would any file the user picks.
        LogFile::writeFile(path(u"six.dat"_s), u"10.00"_s, sixEvents());
        prompts->fileChoices.enqueue(path(u"six.dat"_s));
        action(u"FileOpen1"_s)->trigger();
        QCOMPARE(log().rowCount(), 6);
        // The window has to be active for key clicks and for checks such as the one after Find1
        // that the search field holds the focus.
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void find(const QString& text) {
        // Clears the field first, so each call sets the whole search text rather than adding to
        // it.
        searchField()->clear();
        QTest::keyClicks(searchField(), text);
    }
    void clickHeading(int column) {
        QHeaderView* header = list()->horizontalHeader();
        // Clicks 5 pixels into the section, at half the header's height, so the click lands on
        // that heading; sectionViewportPosition already takes scrolling into account.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    /// Clicks the rows shown at these positions, holding Ctrl from the second on.
    void clickRows(const QList<int>& positions) {
        // A plain click on the first position replaces the selection and makes that row current;
        // each later Ctrl click adds its row and becomes current, so the last position clicked is
        // the current row.
        for (const int position : positions)
            QTest::mouseClick(list()->viewport(), Qt::LeftButton,
                              position == positions.first() ? Qt::NoModifier : Qt::ControlModifier,
                              list()->visualRect(list()->model()->index(position, 0)).center());
    }
    /// Picks an entry of the days box as a user would.
    void pickDays(const QString& text) {
        const int index = daysBox()->findText(text);
        // Fails the test, naming the text, when the box has no such entry.
        QVERIFY2(index >= 0, qPrintable(text));
        daysBox()->setCurrentIndex(index);
        // setCurrentIndex alone never emits activated, which Qt sends only for a user's choice, so
        // the signal is emitted by hand to run the window's handling of the pick.
        emit daysBox()->activated(index);
    }
    /// Plays the user's part in the Choose Dates dialog: the days typed, then OK.
    void answerChooseDates(QDate first, QDate last) {
        // Runs when the window shows the dialog. It returns the dialog's own result, so the window
        // sees Accepted only if accept() was allowed to close it.
        prompts->dialogScript.enqueue([first, last](QDialog& dialog) {
            auto& days = static_cast<DateRangeDialog&>(dialog);
            days.fromEdit()->setDate(first);
            days.toEdit()->setDate(last);
            days.accept();
            return days.result();
        });
    }
    /// Prints to a PDF file through the print dialog.
    void answerPrintDialogWithPdf(const QString& pdf) {
        // Sends the printer to a PDF file instead of a device and answers Accepted without running
        // the dialog, so the printing that follows writes the file that pdfPageLines reads back.
        prompts->dialogScript.enqueue([pdf](QDialog& dialog) {
            auto& print = static_cast<QPrintDialog&>(dialog);
            print.printer()->setOutputFormat(QPrinter::PdfFormat);
            print.printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
    }

private slots:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        // Keeps the settings the window writes inside this test's folder, so nothing carries over
        // between tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder->path());
        clock = std::make_unique<ManualClock>();
        prompts = std::make_unique<ScriptedPrompts>();
        // The window is given the clock and the prompts, so both are created before it.
        window = std::make_unique<MainWindow>(british(), *clock, *prompts);
    }
    void cleanup() {
        // The window goes first: it was built over the clock and prompts, which must outlive it,
        // and the prompts are checked only once the window can show no more dialogs.
        window.reset();
        verifyPromptsUsedAsScripted(*prompts);
        prompts.reset();
        clock.reset();
    }

    // Worked totals: the four Smith rows take 01:00 + 00:30 + 04:00 + 00:45 = 06:15:00 and cost 10
    // + 5 + 40 + 7.50 = £62.50, while the whole log stays at 08:30:00 and £85.00.
    void typingFiltersTheListAndTheTotalsOfTheRowsShownFollow() {
        openSixEvents();
        // With no filter on, both the label of the rows shown and the label of the whole log stay
        // hidden.
        QVERIFY(!labelShows(u"shownTotalsLabel"_s));
        QVERIFY(!labelShows(u"wholeLogLabel"_s));

        action(u"Find1"_s)->trigger();
        QCOMPARE(QApplication::focusWidget(), searchField());
        // Upper case still matches "Smith", so the search ignores case.
        QTest::keyClicks(searchField(), u"SMITH"_s);
        QCOMPARE(shownNames(), (QStringList{u"Smith report"_s, u"Smith meeting"_s,
                                            u"Smith design"_s, u"Smith invoice"_s}));
        QVERIFY(labelShows(u"shownTotalsLabel"_s));
        QCOMPARE(label(u"shownTotalsLabel"_s), u"Rows shown: 06:15:00  £62.50"_s);
        QVERIFY(labelShows(u"wholeLogLabel"_s));
        QCOMPARE(label(u"totalTimeLabel"_s), u"08:30:00"_s);
        QCOMPARE(label(u"totalCostLabel"_s), u"£85.00"_s);
        QVERIFY(!labelShows(u"noMatchLabel"_s));

        QTest::keyClicks(searchField(), u" meet"_s); // words anywhere in the row, all of them
        QCOMPARE(shownNames(), QStringList{u"Smith meeting"_s});
        // The text is now "SMITH meetx", which no row holds: the list empties, the no-match label
        // shows and the shown totals drop to zero.
        QTest::keyClicks(searchField(), u"x"_s);
        QCOMPARE(shownNames(), QStringList());
        QVERIFY(labelShows(u"noMatchLabel"_s));
        QCOMPARE(label(u"shownTotalsLabel"_s), u"Rows shown: 00:00:00  £0.00"_s);
        QCOMPARE(list()->model()->headerData(EventColumn::Comments, Qt::Horizontal), u"Comments"_s);

        // Enter finds; it does not start the timer as it does elsewhere in the window.
        QTest::keyClick(searchField(), Qt::Key_Return);
        QVERIFY(!window->isTiming());
        // Escape clears the search, brings back every row in the log's order and hides both filter
        // labels.
        QTest::keyClick(searchField(), Qt::Key_Escape);
        QCOMPARE(searchField()->text(), QString());
        QCOMPARE(shownNames(), logNames());
        QVERIFY(!labelShows(u"shownTotalsLabel"_s));
        QVERIFY(!labelShows(u"noMatchLabel"_s));
        // The filter never touches the log or its file.
        QVERIFY(!window->document().isModified());
        QVERIFY(!action(u"Save1"_s)->isEnabled());
    }

    void theDaysBoxShowsTheEventsOfSomeDays_data() {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QStringList>("shown");
        // The clock stands on Friday 12 March 2004. So This week runs from Monday 8 March and
        // holds five events, Last week is 1 to 7 March with only the invoice, Last month is
        // February with none, and This month takes all six.
        QTest::newRow("today") << u"Today"_s << QStringList{u"Smith design"_s, u"Brown email"_s};
        QTest::newRow("this week, from Monday")
            << u"This week"_s
            << QStringList{u"Smith report"_s, u"Jones call"_s, u"Smith meeting"_s,
                           u"Smith design"_s, u"Brown email"_s};
        QTest::newRow("last week") << u"Last week"_s << QStringList{u"Smith invoice"_s};
        QTest::newRow("last month") << u"Last month"_s << QStringList();
        // Uses the static logNames overload, which reads the rows it is given rather than the
        // window's log.
        QTest::newRow("this month") << u"This month"_s << logNames(sixEvents());
    }
    void theDaysBoxShowsTheEventsOfSomeDays() {
        QFETCH(QString, days);
        QFETCH(QStringList, shown);
        openSixEvents();
        pickDays(days);
        QCOMPARE(shownNames(), shown);
        // Going back to All dates must restore every row, in the log's order.
        pickDays(u"All dates"_s);
        QCOMPARE(shownNames(), logNames());
    }

    void chosenDaysWithTheEndBeforeTheStartAreRefused() {
        openSixEvents();
        // The script runs while the dialog is open. It checks that the dialog opens on the clock's
        // day, tries an end before the start, checks that the accept was refused with one message,
        // then corrects the end and accepts. Any failed check answers Rejected, which the
        // comparisons after the pick catch.
        prompts->dialogScript.enqueue([this](QDialog& dialog) {
            auto& days = static_cast<DateRangeDialog&>(dialog);
            // It opens on today.
            if (days.fromEdit()->date() != QDate(2004, 3, 12) ||
                days.toEdit()->date() != QDate(2004, 3, 12))
                return int(QDialog::Rejected);
            days.fromEdit()->setDate(QDate(2004, 3, 11));
            days.toEdit()->setDate(QDate(2004, 3, 10));
            days.accept(); // refused: the dialog stays open
            // result() is not Accepted because the dialog refused to close, and the refusal has
            // already posted its one message.
            if (days.result() == QDialog::Accepted || prompts->messages.size() != 1)
                return int(QDialog::Rejected);
            days.toEdit()->setDate(QDate(2004, 3, 11));
            days.accept();
            return days.result();
        });
        pickDays(u"Chosen dates..."_s);
        // value(0) gives an empty message instead of failing when the list is empty, so a missing
        // message shows as a text mismatch.
        QCOMPARE(prompts->takeMessages().value(0).text,
                 u"The last day, 10/03/2004, is before the first, 11/03/2004. Please choose a "
                 u"last day on or after the first."_s);
        // The refusal also beeps once.
        QCOMPARE(prompts->beeps, 1);
        QCOMPARE(shownNames(), (QStringList{u"Jones call"_s, u"Smith meeting"_s}));
        // The chosen range becomes an entry of the box, written as "first to last" in the short
        // date format.
        QCOMPARE(daysBox()->currentText(), u"11/03/2004 to 11/03/2004"_s);

        // Cancel the next time leaves the days as they were.
        prompts->dialogScript.enqueue([](QDialog&) { return int(QDialog::Rejected); });
        // Picking the range entry again reopens the dialog; Rejected leaves the filter on 11
        // March.
        pickDays(u"11/03/2004 to 11/03/2004"_s);
        QCOMPARE(shownNames(), (QStringList{u"Jones call"_s, u"Smith meeting"_s}));
        // One script is queued for two picks: Today opens no dialog, and cancelling the range from
        // there puts the box back on Today, not on the range.
        prompts->dialogScript.enqueue([](QDialog&) { return int(QDialog::Rejected); });
        pickDays(u"Today"_s);
        pickDays(u"11/03/2004 to 11/03/2004"_s);
        QCOMPARE(daysBox()->currentText(), u"Today"_s);
        QCOMPARE(shownNames(), (QStringList{u"Smith design"_s, u"Brown email"_s}));
    }

    void aClickOnAHeadingSortsUpThenDownThenBackToTheLogsOrder() {
        openSixEvents();
        // Cost ascending: 2.50, 5.00, 7.50, 10.00, 20.00, 40.00.
        clickHeading(EventColumn::Cost);
        QCOMPARE(shownNames(),
                 (QStringList{u"Brown email"_s, u"Smith meeting"_s, u"Smith invoice"_s,
                              u"Smith report"_s, u"Jones call"_s, u"Smith design"_s}));
        // A second click on the same heading reverses the order, so the dearest, 40.00, leads.
        clickHeading(EventColumn::Cost);
        QCOMPARE(shownNames().first(), u"Smith design"_s);
        QCOMPARE(list()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        // A third click drops the sort: the indicator section becomes -1 and the list returns to
        // the log's order.
        clickHeading(EventColumn::Cost);
        QCOMPARE(shownNames(), logNames());
        QCOMPARE(list()->horizontalHeader()->sortIndicatorSection(), -1);

        clickHeading(EventColumn::Date); // dates as dates: 1 March first, not 10 March
        QCOMPARE(shownNames().first(), u"Smith invoice"_s);
        // The file keeps the log's own order.
        QVERIFY(!window->document().isModified());
        QCOMPARE(logNames(), logNames(sixEvents()));
    }

    void deleteUnderAFilterAndASortDeletesTheRowsShownAndNoOther() {
        openSixEvents();
        find(u"smith"_s);
        clickHeading(EventColumn::Cost);
        clickHeading(EventColumn::Cost); // dearest first
        QCOMPARE(shownNames(), (QStringList{u"Smith design"_s, u"Smith report"_s,
                                            u"Smith invoice"_s, u"Smith meeting"_s}));
        list()->setFocus();
        // Positions 1 and 3 are Smith report and Smith meeting, which are log rows 0 and 2. The
        // delete removes those two and leaves the other Smith rows, which sit elsewhere in the
        // log.
        clickRows({1, 3});
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(logNames(), (QStringList{u"Jones call"_s, u"Smith design"_s, u"Brown email"_s,
                                          u"Smith invoice"_s}));
        QCOMPARE(shownNames(), (QStringList{u"Smith design"_s, u"Smith invoice"_s}));
        // The row that now shows where the first deleted one showed is selected.
        QCOMPARE(selectedNames(), QStringList{u"Smith invoice"_s});
        // What remains shown is design and invoice: 04:00 + 00:45 = 04:45:00 and 40 + 7.50 =
        // £47.50. The log's cost falls from 85 by 10 and 5 to £70.00.
        QCOMPARE(label(u"shownTotalsLabel"_s), u"Rows shown: 04:45:00  £47.50"_s);
        QCOMPARE(label(u"totalCostLabel"_s), u"£70.00"_s);

        // Undo puts both back in their places in the log, and selects them.
        QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(logNames(), logNames(sixEvents()));
        QCOMPARE(shownNames(), (QStringList{u"Smith design"_s, u"Smith report"_s,
                                            u"Smith invoice"_s, u"Smith meeting"_s}));
        QCOMPARE(selectedNames(), (QStringList{u"Smith meeting"_s, u"Smith report"_s}));
        // After the undo the document counts as unmodified again, with the log as it was opened.
        QVERIFY(!window->document().isModified());
    }

    void copyAndEditActOnTheRowsShown() {
        openSixEvents();
        find(u"smith"_s);
        clickHeading(EventColumn::Cost);
        clickHeading(EventColumn::Cost);
        list()->setFocus();
        // Position 2 (Smith invoice) is clicked first, then position 0 (Smith design) with Ctrl,
        // so design is the current row.
        clickRows({2, 0});
        action(u"EditCopy1"_s)->trigger();
        // The rows are copied in the order shown, design before invoice, each line ending in \r\n
        // with the quoted comments last.
        const QStringList copied = QGuiApplication::clipboard()->text().split(u"\r\n"_s);
        QCOMPARE(copied.size(), 4); // the heading, two rows, and the end of the last line
        QVERIFY2(copied[1].endsWith(u"\"Smith design\""_s), qPrintable(copied[1]));
        QVERIFY2(copied[2].endsWith(u"\"Smith invoice\""_s), qPrintable(copied[2]));

        // Edit Event edits the current row, the one clicked last: the log's first row, shown
        // first, not the log's row at the position it shows at.
        QString offered;
        prompts->dialogScript.enqueue([&offered](QDialog& dialog) {
            auto* comments = dialog.findChild<QLineEdit*>(u"edtComments"_s);
            offered = comments->text();
            comments->setText(u"Smith design, revised"_s);
            dialog.accept();
            return dialog.result();
        });
        action(u"EditEvent1"_s)->trigger();
        QCOMPARE(offered, u"Smith design"_s);
        // Smith design is log row 3; under the sort it shows at position 0, while log row 0 is
        // Smith report.
        QCOMPARE(log().row(3).at(EventColumn::Comments), u"Smith design, revised"_s);
        QCOMPARE(logNames().count(u"Smith design"_s), 0);

        // A double click edits the row clicked.
        prompts->dialogScript.enqueue([&offered](QDialog& dialog) {
            offered = dialog.findChild<QLineEdit*>(u"edtComments"_s)->text();
            dialog.reject();
            return dialog.result();
        });
        // Position 3 in the dearest-first Smith list is Smith meeting. The first click makes it
        // current, and the double click opens its edit dialog, which the script cancels.
        const QRect third = list()->visualRect(list()->model()->index(3, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
        QCOMPARE(offered, u"Smith meeting"_s);
    }

    void anEventLoggedWhileAFilterIsOnShowsIfItMatches_data() {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("shows");
        QTest::newRow("it matches") << u"Smith review"_s << true;
        QTest::newRow("it does not") << u"Lunch"_s << false;
    }
    void anEventLoggedWhileAFilterIsOnShowsIfItMatches() {
        QFETCH(QString, comment);
        QFETCH(bool, shows);
        openSixEvents();
        find(u"smith"_s);
        clickHeading(EventColumn::Cost); // cheapest first
        // Six minutes, from 15:00 to 15:06, at the 10.00 rate cost £1.00, so the log's cost goes
        // from £85.00 to £86.00.
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(15, 0)));
        child<QPushButton>(u"startStopButton"_s)->click();
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(15, 6)));
        // Stopping the timer opens the event dialog; the script gives it this row's comment.
        prompts->dialogScript.enqueue([comment](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(u"edtComments"_s)->setText(comment);
            dialog.accept();
            return dialog.result();
        });
        child<QPushButton>(u"startStopButton"_s)->click();
        QCOMPARE(log().rowCount(), 7);
        QCOMPARE(label(u"totalCostLabel"_s), u"£86.00"_s);
        if (shows) {
            // Sorted cheapest first, the new 1.00 event leads. The shown totals grow by 00:06 and
            // £1.00, to 06:21:00 and £63.50.
            QCOMPARE(shownNames(),
                     (QStringList{u"Smith review"_s, u"Smith meeting"_s, u"Smith invoice"_s,
                                  u"Smith report"_s, u"Smith design"_s}));
            QCOMPARE(label(u"shownTotalsLabel"_s), u"Rows shown: 06:21:00  £63.50"_s);
        } else {
            // A comment without "smith" stays hidden, and the shown totals stay as they were.
            QCOMPARE(shownNames().size(), 4);
            QCOMPARE(label(u"shownTotalsLabel"_s), u"Rows shown: 06:15:00  £62.50"_s);
        }
    }

    // A past event added for yesterday, the list filtered to yesterday, the rows shown printed
    // to a PDF file, its total read back.
    void theRowsShownPrintWithTheirTotals() {
        if (!havePdfTools())
            QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the PDF back");
        openSixEvents();
        // The Add Event dialog is filled in for 11 March, 16:00 to 16:30: half an hour at 10.00,
        // so 5.00.
        prompts->dialogScript.enqueue([](QDialog& dialog) {
            dialog.findChild<DateEdit*>(u"deDate"_s)->setDate(QDate(2004, 3, 11));
            dialog.findChild<QLineEdit*>(u"meStartTime"_s)->setText(u"16:00:00"_s);
            dialog.findChild<QLineEdit*>(u"meEndTime"_s)->setText(u"16:30:00"_s);
            dialog.findChild<QLineEdit*>(u"edtComments"_s)->setText(u"Added later"_s);
            dialog.accept();
            return dialog.result();
        });
        action(u"AddEvent1"_s)->trigger();
        QCOMPARE(log().rowCount(), 7);
        answerChooseDates(QDate(2004, 3, 11), QDate(2004, 3, 11));
        pickDays(u"Chosen dates..."_s);
        // The one-day range takes the two 11 March events and the added one, in the log's order.
        QCOMPARE(shownNames(),
                 (QStringList{u"Jones call"_s, u"Smith meeting"_s, u"Added later"_s}));

        // Choice 0 is the first button, Rows shown.
        prompts->choices.enqueue(0); // the rows shown
        answerPrintDialogWithPdf(path(u"yesterday.pdf"_s));
        action(u"PrintDlg1"_s)->trigger();
        QCOMPARE(prompts->questions.value(0), StringTable::printRowsQuestion());
        QCOMPARE(prompts->choiceButtons.value(0),
                 (QStringList{u"&Rows shown"_s, u"&All rows"_s, u"Cancel"_s}));
        const QStringList lines = pdfPageLines(path(u"yesterday.pdf"_s), 1);
        // mid(2) skips the first two lines of the page. The 11 March rows total 02:00 + 00:30 +
        // 00:30 = 03:00:00 and 20 + 5 + 5 = £30.00.
        QCOMPARE(lines.mid(2),
                 (QStringList{
                     u"11/03/2004 09:00:00 11:00:00 02:00:00 10.00 20.00 Jones call"_s,
                     u"11/03/2004 13:00:00 13:30:00 00:30:00 10.00 5.00 Smith meeting"_s,
                     u"11/03/2004 16:00:00 16:30:00 00:30:00 10.00 5.00 Added later"_s,
                     u"_______ ________"_s,
                     u"03:00:00 £ 30.00"_s,
                 }));

        prompts->choices.enqueue(1); // all rows
        answerPrintDialogWithPdf(path(u"all.pdf"_s));
        action(u"PrintDlg1"_s)->trigger();
        // All rows are the six events plus the added one: 08:30 + 00:30 = 09:00:00 and 85 + 5 =
        // £90.00.
        QCOMPARE(pdfPageLines(path(u"all.pdf"_s), 1).last(), u"09:00:00 £ 90.00"_s);

        prompts->choices.enqueue(2); // Cancel: no print dialog
        action(u"PrintDlg1"_s)->trigger();
        // Four dialogs in all: the event dialog, Choose Dates and two print dialogs. The cancelled
        // choice opened none.
        QCOMPARE(prompts->dialogsShown, 4);
        prompts->choices.enqueue(2); // Print Preview asks as well
        action(u"PrintPreview1"_s)->trigger();
        // Each print or preview asks the question, four times so far, and the cancel at preview
        // shows no dialog either.
        QCOMPARE(prompts->questions.size(), 4);
        QCOMPARE(prompts->dialogsShown, 4);
    }

    void theRowsShownExportInTheirOrder() {
        openSixEvents();
        find(u"smith"_s);
        // Sorted by date, the Smith rows go 01/03, 10/03, 11/03, 12/03.
        clickHeading(EventColumn::Date);
        prompts->choices.enqueue(0);
        prompts->fileChoices.enqueue(path(u"smith.csv"_s));
        action(u"Export1"_s)->trigger();
        QCOMPARE(prompts->questions.value(0), StringTable::exportRowsQuestion());
        QFile file(path(u"smith.csv"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // The heading, four rows and the empty piece after the last newline make six.
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines[1].startsWith("\"01/03/2004\""));
        QVERIFY(lines[4].startsWith("\"12/03/2004\""));

        // Without a filter nothing is asked: every row goes, in the log's order.
        searchField()->clear();
        prompts->fileChoices.enqueue(path(u"all.csv"_s));
        action(u"Export1"_s)->trigger();
        // Still one question in all: the export without a filter asked none.
        QCOMPARE(prompts->questions.size(), 1);
        QFile all(path(u"all.csv"_s));
        QVERIFY(all.open(QIODevice::ReadOnly));
        // The heading and six rows, each ending in a newline.
        QCOMPARE(all.readAll().count('\n'), 7);
    }

    // Looking through a large log at each key would hold up the typing.
    void inALargeLogTheSearchWaitsForTheTypingToPause() {
        // A log of largeLog copies of the first event, with the last renamed so that "jon" matches
        // it alone.
        EventRows rows(ShownRowsModel::largeLog, sixEvents().first());
        rows.last().set(EventColumn::Comments, u"Jones call"_s);
        LogFile::writeFile(path(u"large.dat"_s), u"10.00"_s, rows);
        prompts->fileChoices.enqueue(path(u"large.dat"_s));
        action(u"FileOpen1"_s)->trigger();
        window->show();
        QTest::keyClicks(searchField(), u"jon"_s);
        // Right after the keys the list still holds every row; QTRY_COMPARE then polls until the
        // delayed search has run.
        QCOMPARE(list()->model()->rowCount(), ShownRowsModel::largeLog); // not yet
        QTRY_COMPARE(list()->model()->rowCount(), 1);
        QTest::keyClicks(searchField(), u"x"_s);
        QTest::keyClick(searchField(), Qt::Key_Return); // at once
        // Return runs the search without waiting for the pause, so "jonx" empties the list
        // straight away.
        QCOMPARE(list()->model()->rowCount(), 0);
    }

private:
    // Static, so data functions and comparisons can list the names of rows that are not loaded in
    // the window.
    static QStringList logNames(const EventRows& rows) {
        QStringList names;
        for (const EventRow& row : rows)
            names << row.at(EventColumn::Comments);
        return names;
    }
};

TARNBY_TEST_MAIN(TestFilterBar)
#include "tst_FilterBar.moc"
