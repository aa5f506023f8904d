#pragma once

#include <QString>

/// The program's own messages, captions of the log's columns, file filters and other texts
/// that code without widgets produces, kept in one place. The texts of a window's own
/// controls (captions, labels, hints) go through tr() in that window, and nowhere else.
namespace StringTable {
inline const QString applicationTitle = QStringLiteral("Tarnby");
inline const QString untitled = QStringLiteral("Untitled");
inline const QString captionFormat = QStringLiteral("%1 - %2");

inline const QString columnDate = QStringLiteral("Date");
inline const QString columnStartTime = QStringLiteral("Start Time");
inline const QString columnEndTime = QStringLiteral("End Time");
inline const QString columnElapsedTime = QStringLiteral("Elapsed Time");
inline const QString columnHourlyRate = QStringLiteral("Hourly Rate %1");
inline const QString columnCost = QStringLiteral("Cost %1");
inline const QString columnComments = QStringLiteral("Comments");

inline const QString startCaption = QStringLiteral("&Start");
inline const QString stopCaption = QStringLiteral("&Stop");
inline const QString startHint = QStringLiteral("Start timing");
inline const QString stopHint = QStringLiteral("Stop timing");

// Names of the changes to the log that Undo and Redo take back and make again.
inline const QString addEventChange = QStringLiteral("Add Event");
inline const QString editEventChange = QStringLiteral("Edit Event");
inline const QString deleteEventChange = QStringLiteral("Delete Event");
inline const QString deleteEventsChange = QStringLiteral("Delete Events");
inline const QString clearLogChange = QStringLiteral("Clear Log");

// %1 is the text that was typed, %2 an example rate in the user's format.
inline const QString rateNotANumber =
    QStringLiteral("\"%1\" is not an hourly rate. Please type the rate as a number, such as %2");
// %1 is an amount: a number, or the text typed for it.
inline const QString amountTooLarge =
    QStringLiteral("The amount %1 is too large for a money value");
// %1 is the text in the Date field, %2 an example date in the user's format.
inline const QString notADate =
    QStringLiteral("\"%1\" is not a date. Please type a date such as %2");
// %1 is the event's length, as "23:59:55".
inline const QString longOvernightQuestion =
    QStringLiteral("This event ends the next day and lasts %1. Log it?");
inline const QString negativeRate =
    QStringLiteral("Please enter an Hourly Rate that is either a positive value or 0.00");
inline const QString invalidTimeInput =
    QStringLiteral("Invalid input value.  Use escape key to abandon changes");
inline const QString saveChangesQuestion = QStringLiteral("Save changes to %1?");
inline const QString overwriteQuestion = QStringLiteral("OK to overwrite %1");
inline const QString invalidFile =
    QStringLiteral("The file \"%1\" does not seem to be a valid Tarnby file");
inline const QString fileHeader =
    QStringLiteral("Tarnby Data File - Play with this file at your PERIL");
// Data-file failures that the general error report shows; %1 is the file name as given.
inline const QString emptyDataFile = QStringLiteral("The file \"%1\" is empty");
inline const QString missingRateLine =
    QStringLiteral("The file \"%1\" ends after its first line: the hourly rate line is missing");
inline const QString emptyDataLine = QStringLiteral("Line %2 of the file \"%1\" is empty");
inline const QString fileEndsInsideEvent =
    QStringLiteral("The file \"%1\" ends in the middle of the event on line %2, as if it was "
                   "cut short while it was written. That event is left out");
inline const QString eventLacksRateOrCost =
    QStringLiteral("The event on line %2 of the file \"%1\" lacks its hourly rate or cost");
// Told once after a log is read whose rows kept a rate or cost as written; %1 is the file name
// as given, %2 the number of rows.
inline const QString oneEventKeptAsWritten =
    QStringLiteral("One event in \"%1\" has an hourly rate or cost that cannot be read as a "
                   "number. It is kept exactly as written and is not priced again; the totals "
                   "leave out a cost that cannot be read");
inline const QString eventsKeptAsWritten =
    QStringLiteral("%2 events in \"%1\" have an hourly rate or cost that cannot be read as a "
                   "number. They are kept exactly as written and are not priced again; the "
                   "totals leave out any cost that cannot be read");
inline QString keptAsWritten(const QString& fileName, qsizetype rows) {
    return rows == 1 ? oneEventKeptAsWritten.arg(fileName)
                     : eventsKeptAsWritten.arg(fileName, QString::number(rows));
}
inline const QString cannotOpenFile = QStringLiteral("Cannot open file \"%1\". %2");
// Reasons that follow cannotOpenFile for a name that is no data file to read.
inline const QString isAFolder = QStringLiteral("It is a folder");
inline const QString isNotARegularFile =
    QStringLiteral("It is not an ordinary file but a device, pipe or socket");
inline const QString isALink = QStringLiteral("It is a link to another file");
inline const QString tooLargeToRead =
    QStringLiteral("It is larger than any file of its kind that Tarnby writes");
inline const QString fileTooLarge =
    QStringLiteral("It is larger than 2 GiB, the largest log Tarnby opens");
inline const QString cannotWriteFile = QStringLiteral("Cannot write file \"%1\". %2");
inline const QString dataFileFilter =
    QStringLiteral("Tarnby File (*.dat)|*.dat|All Files (*.*)|*.*");
inline const QString dataFileExtension = QStringLiteral("dat");
inline const QString exportFilter =
    QStringLiteral("CSV - EXCEL (*.csv)|*.csv|Text - TABS (*.txt)|*.txt");
inline const QString exportExtension = QStringLiteral("csv");
inline const QString quotedFileName = QStringLiteral(
    "Names in double quotes are taken as several names, and a log is saved under one name. "
    "Please type a single name.");
// Asked before Save writes over a file that another program changed; %1 is the file name.
inline const QString fileChangedBeforeSave =
    QStringLiteral("The file \"%1\" has been changed on disk since Tarnby read or last saved "
                   "it, perhaps by another program or another copy of Tarnby.\n\nOverwrite "
                   "those changes with this log?");
inline const QString overwriteAnswer = QStringLiteral("&Overwrite");
inline const QString saveAsAnswer = QStringLiteral("Save &As...");
inline const QString cancelAnswer = QStringLiteral("Cancel");
// Asked when the window comes back to the front and its log's file has been changed.
inline const QString fileChangedReload =
    QStringLiteral("The file \"%1\" has been changed on disk, perhaps by another program or "
                   "another copy of Tarnby.\n\nReload it?");
inline const QString fileChangedReloadLosingChanges =
    QStringLiteral("The file \"%1\" has been changed on disk, perhaps by another program or "
                   "another copy of Tarnby.\n\nReload it? The changes made here since the "
                   "last save would be lost.");
inline const QString reloadAnswer = QStringLiteral("&Reload");
inline const QString keepThisVersionAnswer = QStringLiteral("&Keep This Version");
inline const QString cannotCreateFile = QStringLiteral("Cannot create file \"%1\". %2");
// Follow cannotWriteFile when a file rewritten in place could not be written whole.
inline const QString fileAsItWas = QStringLiteral("The file is as it was before");
inline const QString fileKeptAside =
    QStringLiteral("The file could not be put back as it was; its old content is kept in \"%1\"");
inline const QString fileNotPutBack =
    QStringLiteral("The file could not be put back as it was, nor its old content kept elsewhere");
inline const QString cannotDeleteFile = QStringLiteral("Cannot delete file \"%1\". %2");
// %1 names the printer or the file the report was going to.
inline const QString cannotPrint = QStringLiteral("Cannot print the report to \"%1\"");
// The total time in the status bar, the report or the command line, when it cannot be shown.
inline const QString totalTimeTooLarge = QStringLiteral("The total time is too large to show");
// The popup calculator's texts.
inline const QString floatingPointOverflow = QStringLiteral("Floating point overflow");
inline const QString calculatorFirstUseNotice =
    QStringLiteral("The Popup Calculator is about to open.\n"
                   "To Close up the Calculator:\n"
                   "\n"
                   "    Press the = (equals) sign or\n"
                   "    Press C when no operation is pending or\n"
                   "    Double click on the Memory Stored display.\n"
                   "\n"
                   "'Right Click' on the calculator for a Menu");
// Settings that cannot be read or written; %1 is the value's name.
inline const QString settingInvalidType = QStringLiteral("Invalid data type for '%1'");
inline const QString settingTooLong = QStringLiteral("Failed to get data for '%1'");
inline const QString settingNotWritten = QStringLiteral("Failed to set data for '%1'");
// %1 is where the settings live: a file, or a registry key on Windows.
inline const QString cannotSaveSettings =
    QStringLiteral("Cannot save the settings to \"%1\". The file or its folder cannot be written");
// A command that ran out of memory; it stops, and nothing it had not finished is lost.
inline const QString notEnoughMemoryToOpen = QStringLiteral("Not enough memory to open \"%1\"");
inline const QString notEnoughMemoryToSave = QStringLiteral("Not enough memory to save \"%1\"");
// What a long reading or writing of a log shows while it lasts; %1 is the file's name.
inline const QString openingFile = QStringLiteral("Opening \"%1\"\u2026");
inline const QString savingFile = QStringLiteral("Saving \"%1\"\u2026");
inline const QString exportingFile = QStringLiteral("Exporting to \"%1\"\u2026");
// Print, Print Preview and Export while the list shows some of the events only.
inline const QString printRowsQuestion =
    QStringLiteral("The list shows some of the events only. Print the rows shown or all rows?");
inline const QString exportRowsQuestion =
    QStringLiteral("The list shows some of the events only. Export the rows shown or all rows?");
inline const QString rowsShownChoice = QStringLiteral("&Rows shown");
inline const QString allRowsChoice = QStringLiteral("&All rows");
// What filtering or sorting a large log shows while it lasts.
inline const QString filteringLog = QStringLiteral("Finding the events to show\u2026");
inline const QString sortingLog = QStringLiteral("Sorting the events\u2026");
inline const QString notEnoughMemoryToExport =
    QStringLiteral("Not enough memory to export to \"%1\"");
inline const QString notEnoughMemoryToPrint = QStringLiteral("Not enough memory to print the log");
// Any other command, by its caption without the accelerator or dots: Not enough memory to carry
// out "Clear Log".
inline const QString notEnoughMemoryForCommand =
    QStringLiteral("Not enough memory to carry out \"%1\"");
// The question after the computer slept while timing; %1 is when the program was last seen
// running, %2 when it ran again.
inline const QString gapQuestion =
    QStringLiteral("The computer was not running from %1 to %2 while you were timing.");
inline const QString awayQuestion =
    QStringLiteral("You were away from the computer from %1 to %2 while you were timing.");
inline const QString gapKeepTheTime = QStringLiteral("&Keep the time");
inline const QString gapEndAtLastSeen = QStringLiteral("&End the event at %1");
inline const QString gapEndAndStartAnew = QStringLiteral("End at %1 and &start anew");
// Recovery after the program ended without closing: %1 is a folder, the reason of a failed write.
inline const QString recoveryFolderUnusable = QStringLiteral(
    "The folder \"%1\" cannot be used, so the event being timed and unsaved changes cannot be "
    "offered back if Tarnby ends unexpectedly");
inline const QString recoveryNotKept =
    QStringLiteral("The event being timed and unsaved changes cannot be kept in case Tarnby ends "
                   "unexpectedly. %1");
// Why a file of the recovery journal was set aside.
inline const QString recordDoesNotRead =
    QStringLiteral("It does not hold what Tarnby wrote there: it is damaged or cut short");
inline const QString tooManySetAside =
    QStringLiteral("Too many files of the same name have been set aside already");
// %1 and %2 are dates with times, %3 the hourly rate in the currency format.
inline const QString recoveredEventQuestion =
    QStringLiteral("An event was still being timed when Tarnby last ended.\n"
                   "\n"
                   "Started: %1\n"
                   "Last seen running: %2\n"
                   "Hourly rate: %3\n"
                   "\n"
                   "Log it, resume timing it from its start, or discard it?");
// The same for an event whose user had been away since %4, a date with its time.
inline const QString recoveredAwayEventQuestion =
    QStringLiteral("An event was still being timed when Tarnby last ended.\n"
                   "\n"
                   "Started: %1\n"
                   "Away from the computer since: %4\n"
                   "Last seen running: %2\n"
                   "Hourly rate: %3\n"
                   "\n"
                   "Log it up to when you left, resume timing it from its start (and be asked "
                   "about the time away), or discard it?");
inline const QString logItCaption = QStringLiteral("&Log It");
inline const QString resumeCaption = QStringLiteral("&Resume");
inline const QString discardCaption = QStringLiteral("&Discard");
// %1 is the log's name, %2 when its changes were kept.
inline const QString restoreChangesQuestion =
    QStringLiteral("Restore unsaved changes to %1 from %2?");
// Told after restoring changes whose journal ends early; %1 is the log's name.
inline const QString restoredChangesCutShort =
    QStringLiteral("The unsaved changes to %1 were cut short when they were kept: the last event "
                   "may be incomplete, and any after it are missing. Please check the log before "
                   "saving it");
// One question about the work of several runs: %1 is how many runs, %2 a line for each piece of
// work (at most maximumListed, then leftoverMore).
inline const QString severalLeftoversQuestion =
    QStringLiteral("%1 runs of Tarnby ended without closing and left this work behind:\n"
                   "\n"
                   "%2\n"
                   "\n"
                   "Go through it one piece at a time to restore or discard each, or discard it "
                   "all?");
// %1 is when the event started, %2 when it was last seen running, both dates with times.
inline const QString leftoverEvent = QStringLiteral("An event timed from %1, last seen running %2");
inline const QString leftoverAwayEvent =
    QStringLiteral("An event timed from %1, away from the computer since %2");
// %1 is the log's name, %2 when its changes were kept.
inline const QString leftoverChanges = QStringLiteral("Unsaved changes to %1 from %2");
inline const QString leftoverCutShort = QStringLiteral("%1 (cut short)");
inline const QString leftoverMore = QStringLiteral("and %1 more");
inline const QString oneByOneCaption = QStringLiteral("&One by One");
inline const QString discardAllCaption = QStringLiteral("Discard &All");
inline const QString laterCaption = QStringLiteral("&Later");
// Files of the journal that could not be read, moved aside: %1 is a line for each.
inline const QString setAsideMessage =
    QStringLiteral("Tarnby could not read some of what it keeps in case it ends unexpectedly, "
                   "and has moved it aside:\n"
                   "\n"
                   "%1");
// %1 is the file, %2 why it could not be read, %3 where it is now or why it could not be moved.
inline const QString setAsideFileMoved = QStringLiteral("\"%1\": %2. It is now \"%3\".");
inline const QString setAsideFileNotMoved =
    QStringLiteral("\"%1\": %2. It could not be moved: %3.");
} // namespace StringTable
