#pragma once

#include "core/EventRow.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class TaskProgress;

/// Writes the event log as comma- or tab-separated text that a spreadsheet opens: an unquoted
/// heading line, then every text of every row as a quoted field, each line ended by CR LF.
class LogExporter {
public:
    /// Comma when the file name's extension is ".csv" in any letter case, tab otherwise. Only the
    /// final name counts, never the filter the user picked in the save dialog.
    static QChar separatorForFileName(const QString& fileName);

    /// The whole file's text: the heading line, then one line per row.
    static QString exportText(const EventRows& rows, QChar separator);
    /// The whole file's bytes, in the data file's encoding and without a byte-order mark.
    static QByteArray exportBytes(const EventRows& rows, QChar separator,
                                  TaskProgress* progress = nullptr);

    /// Replaces the file at exactly the path given with the export of `rows`. Throws
    /// TarnbyError with the system's reason when the file cannot be created or written, or
    /// StringTable::notEnoughMemoryToExport(); an existing file of that name is then left as it
    /// was.
    /// `progress`, when given, follows the bytes built and then written.
    static void exportToFile(const QString& fileName, const EventRows& rows,
                             TaskProgress* progress = nullptr);

    /// Any table in the same form: the `heading` line unquoted, then every text of every line as
    /// a quoted field, with the same treatment of quotes and line breaks.
    static QByteArray tableBytes(const QStringList& heading, const QList<QStringList>& lines,
                                 QChar separator);
    /// Replaces the file at exactly the path given with tableBytes(), separated as the log's
    /// export by the file name. Throws TarnbyError as exportToFile does.
    static void tableToFile(const QString& fileName, const QStringList& heading,
                            const QList<QStringList>& lines);
};
