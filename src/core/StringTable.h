#pragma once

#include <QString>

/// The program's own user-visible texts, kept in one place.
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
inline const QString eventLacksRateOrCost =
    QStringLiteral("The event on line %2 of the file \"%1\" lacks its hourly rate or cost");
inline const QString cannotOpenFile = QStringLiteral("Cannot open file \"%1\". %2");
inline const QString cannotWriteFile = QStringLiteral("Cannot write file \"%1\". %2");
inline const QString dataFileFilter =
    QStringLiteral("Tarnby File (*.dat)|*.dat|All Files (*.*)|*.*");
inline const QString dataFileExtension = QStringLiteral("dat");
inline const QString exportFilter =
    QStringLiteral("CSV - EXCEL (*.csv)|*.csv|Text - TABS (*.txt)|*.txt");
inline const QString exportExtension = QStringLiteral("csv");
inline const QString cannotCreateFile = QStringLiteral("Cannot create file \"%1\". %2");
// %1 names the printer or the file the report was going to.
inline const QString cannotPrint = QStringLiteral("Cannot print the report to \"%1\"");
} // namespace StringTable
