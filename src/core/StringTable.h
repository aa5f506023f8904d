#pragma once

#include <QCoreApplication>
#include <QString>

/// The program's own messages, captions of the log's columns, file filters and other texts
/// that code without widgets produces, kept in one place, each in the user's language. The texts
/// of a window's own controls (captions, labels, hints) go through tr() in that window, and
/// nowhere else.
class StringTable {
    Q_DECLARE_TR_FUNCTIONS(StringTable)

public:
    // Texts that files, other programs and the desktop rely on: the same in every language.
    static inline const QString applicationTitle = QStringLiteral("Tarnby");
    static inline const QString captionFormat = QStringLiteral("%1 - %2");
    static inline const QString fileHeader =
        QStringLiteral("Tarnby Data File - Play with this file at your PERIL");
    static inline const QString dataFileExtension = QStringLiteral("dat");
    static inline const QString exportExtension = QStringLiteral("csv");

    // The rest in the user's language.
    static QString untitled() { return tr("Untitled"); }

    static QString columnDate() { return tr("Date"); }
    static QString columnStartTime() { return tr("Start Time"); }
    static QString columnEndTime() { return tr("End Time"); }
    static QString columnElapsedTime() { return tr("Elapsed Time"); }
    static QString columnHourlyRate() { return tr("Hourly Rate %1"); }
    static QString columnCost() { return tr("Cost %1"); }
    static QString columnComments() { return tr("Comments"); }

    static QString startCaption() { return tr("&Start"); }
    static QString stopCaption() { return tr("&Stop"); }
    static QString startHint() { return tr("Start timing"); }
    static QString stopHint() { return tr("Stop timing"); }

    // Names of the changes to the log that Undo and Redo take back and make again.
    static QString addEventChange() { return tr("Add Event"); }
    static QString editEventChange() { return tr("Edit Event"); }
    static QString deleteEventChange() { return tr("Delete Event"); }
    static QString deleteEventsChange() { return tr("Delete Events"); }
    static QString roundLogChange() { return tr("Round the Log"); }

    // %1 is the text that was typed, %2 an example rate in the user's format.
    static QString rateNotANumber() {
        return tr("\"%1\" is not an hourly rate. Please type the rate as a number, such as %2");
    }
    // %1 is an amount: a number, or the text typed for it.
    static QString amountTooLarge() { return tr("The amount %1 is too large for a money value"); }
    // %1 is the text in the Date field, %2 an example date in the user's format.
    static QString notADate() { return tr("\"%1\" is not a date. Please type a date such as %2"); }
    // %1 is the event's length, as "23:59:55".
    static QString longOvernightQuestion() {
        return tr("This event ends the next day and lasts %1. Log it?");
    }
    // %1 is the event's elapsed time, as "02:13:45", %2 its cost, as "£96.45".
    static QString discardTimedEventQuestion() { return tr("Discard the timed event of %1 (%2)?"); }
    static QString negativeRate() {
        return tr("Please enter an Hourly Rate that is either a positive value or 0.00");
    }
    // %1 is the text in a time field, %2 and %3 example times in the user's format, as "09:30"
    // and "0930".
    static QString notATime() {
        return tr("\"%1\" is not a time. Please type a time such as %2 or %3.");
    }
    // The answers to notATime: back to the field, or %1, the field's last time, put back.
    static QString correctTimeChoice() { return tr("&Correct"); }
    static QString putBackTimeChoice() { return tr("&Put Back %1"); }
    static QString saveChangesQuestion() { return tr("Save changes to %1?"); }
    static QString overwriteQuestion() { return tr("OK to overwrite %1"); }
    static QString invalidFile() {
        return tr("The file \"%1\" does not seem to be a valid Tarnby file");
    }
    // Data-file failures that the general error report shows; %1 is the file name as given.
    static QString emptyDataFile() { return tr("The file \"%1\" is empty"); }
    static QString missingRateLine() {
        return tr("The file \"%1\" ends after its first line: the hourly rate line is missing");
    }
    static QString emptyDataLine() { return tr("Line %2 of the file \"%1\" is empty"); }
    static QString fileEndsInsideEvent() {
        return tr("The file \"%1\" ends in the middle of the event on line %2, as if it was "
                  "cut short while it was written. That event is left out");
    }
    static QString eventLacksRateOrCost() {
        return tr("The event on line %2 of the file \"%1\" lacks its hourly rate or cost");
    }
    // Told once after a log is read whose rows kept a rate or cost as written; %1 is the file name
    // as given, %2 the number of rows.
    static QString oneEventKeptAsWritten() {
        return tr("One event in \"%1\" has an hourly rate or cost that cannot be read as a "
                  "number. It is kept exactly as written and is not priced again; the totals "
                  "leave out a cost that cannot be read");
    }
    static QString eventsKeptAsWritten() {
        return tr("%2 events in \"%1\" have an hourly rate or cost that cannot be read as a "
                  "number. They are kept exactly as written and are not priced again; the "
                  "totals leave out any cost that cannot be read");
    }
    static QString keptAsWritten(const QString& file, qsizetype rows) {
        return rows == 1 ? oneEventKeptAsWritten().arg(file)
                         : eventsKeptAsWritten().arg(file, QString::number(rows));
    }
    // On standard error when the desktop's session bus takes a connection but never answers.
    static QString sessionBusUnanswered() {
        return tr("The session bus does not answer; Tarnby starts without it, and leaves out what "
                  "needs it, such as screen readers");
    }
    // Told by --from and --to of the events they leave out because their dates do not read; %1
    // is the file name as given, %2 the number of events.
    static QString oneUndatedLeftOut() {
        return tr("One event in \"%1\" is left out because its date does not read");
    }
    static QString undatedLeftOut() {
        return tr("%2 events in \"%1\" are left out because their dates do not read");
    }
    static QString undatedLeftOut(const QString& file, qsizetype rows) {
        return rows == 1 ? oneUndatedLeftOut().arg(file)
                         : undatedLeftOut().arg(file, QString::number(rows));
    }
    // Told once after a log is read whose dates read alike in more than one order of day, month
    // and year; %1 is the file name as given, %2 the order taken as a date pattern (dd/MM/yyyy).
    static QString dateOrderChosen() {
        return tr("The dates in \"%1\" read in more than one order of day, month and year. "
                  "They are read as %2");
    }
    static QString cannotOpenFile() { return tr("Cannot open file \"%1\". %2"); }
    // Reasons that follow cannotOpenFile for a name that is no data file to read.
    static QString isAFolder() { return tr("It is a folder"); }
    static QString isNotARegularFile() {
        return tr("It is not an ordinary file but a device, pipe or socket");
    }
    static QString isALink() { return tr("It is a link to another file"); }
    static QString tooLargeToRead() {
        return tr("It is larger than any file of its kind that Tarnby writes");
    }
    static QString fileTooLarge() {
        return tr("It is larger than 2 GiB, the largest log Tarnby opens");
    }
    static QString cannotWriteFile() { return tr("Cannot write file \"%1\". %2"); }
    static QString dataFileFilter() { return tr("Tarnby File (*.dat)|*.dat|All Files (*.*)|*.*"); }
    static QString exportFilter() {
        return tr("CSV - EXCEL (*.csv)|*.csv|Text - TABS (*.txt)|*.txt");
    }
    static QString quotedFileName() {
        return tr(
            "Names in double quotes are taken as several names, and a log is saved under one name. "
            "Please type a single name.");
    }
    // Asked before Save writes over a file that another program changed; %1 is the file name.
    static QString fileChangedBeforeSave() {
        return tr("The file \"%1\" has been changed on disk since Tarnby read or last saved "
                  "it, perhaps by another program or another copy of Tarnby.\n\nOverwrite "
                  "those changes with this log?");
    }
    static QString overwriteAnswer() { return tr("&Overwrite"); }
    static QString saveAsAnswer() { return tr("Save &As..."); }
    static QString cancelAnswer() { return tr("Cancel"); }
    // Asked when the window comes back to the front and its log's file has been changed.
    static QString fileChangedReload() {
        return tr("The file \"%1\" has been changed on disk, perhaps by another program or "
                  "another copy of Tarnby.\n\nReload it?");
    }
    static QString fileChangedReloadLosingChanges() {
        return tr("The file \"%1\" has been changed on disk, perhaps by another program or "
                  "another copy of Tarnby.\n\nReload it? The changes made here since the "
                  "last save would be lost.");
    }
    static QString reloadAnswer() { return tr("&Reload"); }
    static QString keepThisVersionAnswer() { return tr("&Keep This Version"); }
    static QString cannotCreateFile() { return tr("Cannot create file \"%1\". %2"); }
    // Follow cannotWriteFile when a file rewritten in place could not be written whole.
    static QString fileAsItWas() { return tr("The file is as it was before"); }
    static QString fileKeptAside() {
        return tr("The file could not be put back as it was; its old content is kept in \"%1\"");
    }
    // Follows cannotWriteFile when a file that can only be rewritten in place is not touched;
    // %1 is the folder of the copies, %2 the system's reason.
    static QString oldContentNotKept() {
        return tr("It can only be rewritten in place, and what it holds could not first be kept "
                  "in \"%1\": %2");
    }
    static QString cannotDeleteFile() { return tr("Cannot delete file \"%1\". %2"); }
    // %1 names the printer or the file the report was going to.
    static QString cannotPrint() { return tr("Cannot print the report to \"%1\""); }
    // What printing shows while it lasts; %1 names the printer or the file.
    static QString printingReport() { return tr("Printing the report to \"%1\"\u2026"); }
    // The total time in the status bar, the report or the command line, when it cannot be shown.
    static QString totalTimeTooLarge() { return tr("The total time is too large to show"); }
    // The popup calculator's texts.
    static QString floatingPointOverflow() { return tr("Floating point overflow"); }
    static QString calculatorFirstUseNotice() {
        return tr("The Popup Calculator is about to open.\n"
                  "To Close up the Calculator:\n"
                  "\n"
                  "    Press the = (equals) sign or\n"
                  "    Press C when no operation is pending or\n"
                  "    Double click on the Memory Stored display.\n"
                  "\n"
                  "'Right Click' on the calculator for a Menu");
    }
    // Settings that cannot be read or written; %1 is the value's name.
    static QString settingInvalidType() { return tr("Invalid data type for '%1'"); }
    static QString settingTooLong() { return tr("Failed to get data for '%1'"); }
    static QString settingNotWritten() { return tr("Failed to set data for '%1'"); }
    // %1 is where the settings live: a file, or a registry key on Windows.
    static QString cannotSaveSettings() {
        return tr("Cannot save the settings to \"%1\". The file or its folder cannot be written");
    }
    // A command that ran out of memory; it stops, and nothing it had not finished is lost.
    static QString notEnoughMemoryToOpen() { return tr("Not enough memory to open \"%1\""); }
    static QString notEnoughMemoryToSave() { return tr("Not enough memory to save \"%1\""); }
    // What a long reading or writing of a log shows while it lasts; %1 is the file's name.
    static QString openingFile() { return tr("Opening \"%1\"\u2026"); }
    static QString savingFile() { return tr("Saving \"%1\"\u2026"); }
    static QString exportingFile() { return tr("Exporting to \"%1\"\u2026"); }
    // What accepting new decimal places shows while every row is brought to them; %1 is how many.
    static QString changingDecimalPlaces() {
        return tr("Bringing the amounts to %1 decimal places\u2026");
    }
    // Asked before fewer decimal places round the log's money. %1 is how many places, as
    // decimalPlacesCount words them; %2 how many rates or costs are rounded, %3 and %4 the first
    // of them before and after; %5 and %6 the log's total before and after. Where one rate or
    // cost is rounded, its sentence has no count: the others move down by one.
    static QString decimalPlacesCount() { return tr("%1 decimal places"); }
    static QString oneDecimalPlace() { return tr("1 decimal place"); }
    static QString roundRatesQuestion() {
        return tr("Showing %1 rounds %2 hourly rates, such as %3 to %4, and changes the total "
                  "from %5 to %6. Round the log?");
    }
    static QString roundOneRateQuestion() {
        return tr("Showing %1 rounds 1 hourly rate, %2 to %3, and changes the total from %4 to "
                  "%5. Round the log?");
    }
    static QString roundCostsQuestion() {
        return tr("Showing %1 rounds %2 costs, such as %3 to %4, and changes the total from %5 "
                  "to %6. Round the log?");
    }
    static QString roundOneCostQuestion() {
        return tr("Showing %1 rounds 1 cost, %2 to %3, and changes the total from %4 to %5. "
                  "Round the log?");
    }
    // Print, Print Preview and Export while the list shows some of the events only.
    static QString printRowsQuestion() {
        return tr("The list shows some of the events only. Print the rows shown or all rows?");
    }
    static QString exportRowsQuestion() {
        return tr("The list shows some of the events only. Export the rows shown or all rows?");
    }
    static QString rowsShownChoice() { return tr("&Rows shown"); }
    static QString allRowsChoice() { return tr("&All rows"); }
    // What filtering or sorting a large log shows while it lasts.
    static QString filteringLog() { return tr("Finding the events to show\u2026"); }
    static QString sortingLog() { return tr("Sorting the events\u2026"); }
    static QString notEnoughMemoryToExport() { return tr("Not enough memory to export to \"%1\""); }
    // Any other command, by its caption without the accelerator or dots: Not enough memory to carry
    // out "Clear Log".
    static QString notEnoughMemoryForCommand() {
        return tr("Not enough memory to carry out \"%1\"");
    }
    // The question after the computer slept while timing; %1 is when the program was last seen
    // running, %2 when it ran again.
    static QString gapQuestion() {
        return tr("The computer was not running from %1 to %2 while you were timing.");
    }
    static QString awayQuestion() {
        return tr("You were away from the computer from %1 to %2 while you were timing.");
    }
    static QString gapKeepTheTime() { return tr("&Keep the time"); }
    static QString gapEndAtLastSeen() { return tr("&End the event at %1"); }
    static QString gapEndAndStartAnew() { return tr("End at %1 and &start anew"); }
    // Recovery after the program ended without closing: %1 is a folder, the reason of a failed
    // write.
    static QString recoveryFolderUnusable() {
        return tr("The folder \"%1\" cannot be used, so the event being timed and unsaved changes "
                  "cannot be "
                  "offered back if Tarnby ends unexpectedly");
    }
    static QString recoveryNotKept() {
        return tr("The event being timed and unsaved changes cannot be kept in case Tarnby ends "
                  "unexpectedly. %1");
    }
    // Why a file of the recovery journal was set aside.
    static QString recordDoesNotRead() {
        return tr("It does not hold what Tarnby wrote there: it is damaged or cut short");
    }
    static QString tooManySetAside() {
        return tr("Too many files of the same name have been set aside already");
    }
    // %1 and %2 are dates with times, %3 the hourly rate in the currency format.
    static QString recoveredEventQuestion() {
        return tr("An event was still being timed when Tarnby last ended.\n"
                  "\n"
                  "Started: %1\n"
                  "Last seen running: %2\n"
                  "Hourly rate: %3\n"
                  "\n"
                  "Log it, resume timing it from its start, or discard it?");
    }
    // The same for an event whose user had been away since %4, a date with its time.
    static QString recoveredAwayEventQuestion() {
        return tr("An event was still being timed when Tarnby last ended.\n"
                  "\n"
                  "Started: %1\n"
                  "Away from the computer since: %4\n"
                  "Last seen running: %2\n"
                  "Hourly rate: %3\n"
                  "\n"
                  "Log it up to when you left, resume timing it from its start (and be asked "
                  "about the time away), or discard it?");
    }
    static QString logItCaption() { return tr("&Log It"); }
    static QString resumeCaption() { return tr("&Resume"); }
    static QString discardCaption() { return tr("&Discard"); }
    // Money that cannot be a number at all.
    static QString amountNotANumber() { return tr("The amount is not a number"); }
    // An error that is none of the program's own.
    static QString unexpectedError() { return tr("An unexpected error occurred"); }
    // %1 is the log's name, %2 when its changes were kept.
    static QString restoreChangesQuestion() { return tr("Restore unsaved changes to %1 from %2?"); }
    // Told after restoring changes whose journal ends early; %1 is the log's name.
    static QString restoredChangesCutShort() {
        return tr("The unsaved changes to %1 were cut short when they were kept: the last event "
                  "may be incomplete, and any after it are missing. Please check the log before "
                  "saving it");
    }
    // One question about the work of several runs: %1 is how many runs, %2 a line for each piece of
    // work (at most maximumListed, then leftoverMore).
    static QString severalLeftoversQuestion() {
        return tr("%1 runs of Tarnby ended without closing and left this work behind:\n"
                  "\n"
                  "%2\n"
                  "\n"
                  "Go through it one piece at a time to restore or discard each, or discard it "
                  "all?");
    }
    // %1 is when the event started, %2 when it was last seen running, both dates with times.
    static QString leftoverEvent() { return tr("An event timed from %1, last seen running %2"); }
    static QString leftoverAwayEvent() {
        return tr("An event timed from %1, away from the computer since %2");
    }
    // %1 is the log's name, %2 when its changes were kept.
    static QString leftoverChanges() { return tr("Unsaved changes to %1 from %2"); }
    static QString leftoverCutShort() { return tr("%1 (cut short)"); }
    static QString leftoverMore() { return tr("and %1 more"); }
    static QString oneByOneCaption() { return tr("&One by One"); }
    static QString discardAllCaption() { return tr("Discard &All"); }
    static QString laterCaption() { return tr("&Later"); }
    // A write in place that a run left unfinished: %1 is the file, %2 when the write began (a date
    // with its time), %3 the copy of what the file held before.
    static QString interruptedWrite() {
        return tr("Tarnby ended while it was writing \"%1\" (%2), so the file may be incomplete. "
                  "What it held before is kept in \"%3\"");
    }
    static QString putKeptCopyBack() {
        return tr("Put that copy back in place of the file?\n"
                  "\n"
                  "Cancel asks again at the next start.");
    }
    // Asked when the copy is not put back: %1 is the copy, %2 the file.
    static QString deleteKeptCopy() {
        return tr("The copy in \"%1\" may be the only whole copy of \"%2\".\n"
                  "\n"
                  "Delete it? No keeps it where it is, and Tarnby asks no more about it; Cancel "
                  "asks again at the next start.");
    }
    // The same as interruptedWrite when the copy has gone or changed since: %3 is where it was.
    static QString interruptedWriteWithoutCopy() {
        return tr("Tarnby ended while it was writing \"%1\" (%2), so the file may be incomplete. "
                  "The copy of what it held before is no longer whole in \"%3\"");
    }
    // The command line's word of it: %1 is interruptedWrite.
    static QString putBackInTheWindow() { return tr("%1. Start Tarnby's window to put it back"); }
    // Files of the journal that could not be read, moved aside: %1 is a line for each.
    static QString setAsideMessage() {
        return tr("Tarnby could not read some of what it keeps in case it ends unexpectedly, "
                  "and has moved it aside:\n"
                  "\n"
                  "%1");
    }
    // %1 is the file, %2 why it could not be read, %3 where it is now or why it could not be moved.
    // After the first few files set aside, when there are more; %1 is how many more.
    static QString setAsideMore() { return tr("... and %1 more, all listed in the details."); }
    static QString setAsideFileMoved() { return tr("\"%1\": %2. It is now \"%3\"."); }
    static QString setAsideFileNotMoved() { return tr("\"%1\": %2. It could not be moved: %3."); }
};
