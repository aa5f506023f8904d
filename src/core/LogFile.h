#pragma once

#include "core/EventRow.h"
#include "core/FormatSettings.h"
#include "core/LogFileContent.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

/// The event log's data file: a header line, the rate box text, then each row as its date line
/// followed by one tab-led line per further text. Every line ends with CR LF.
///
/// Reading fails in one of three ways, and each leaves a different state for the caller to show:
///
/// - `NotALogFileError` (StringTable::invalidFile() with the file name as given): the first line is
///   not the header, or a field line comes before the first date line. The file is not ours;
///   report it with the error beep and an error box, and change nothing.
/// - any other `TarnbyError`, thrown before the file was found to be ours (it has no line at all,
///   is a folder, pipe or device, is larger than maximumFileSize, cannot be opened or read, or
///   memory ran out): nothing changes; the general error report shows it.
/// - `LogFileReadError`: the file is ours but reading stopped, by which time the log has been
///   reset. Its rateText() and rows() are what the rate box and the log then hold; the file name
///   stays "Untitled" and the modified flag clear:
///   - the file ends after the header line: no rate text (the rate box keeps the reset's text),
///     no rows;
///   - an empty line among the rows: the rate text and the rows before that line, as read, none
///     of them re-formatted;
///   - a row with fewer texts than RowReformatter::minimumTexts: the rate text and every row,
///     those before the short one re-formatted, it and those after as read.
///
/// LogDocument::open() and the command line's readers follow these rules.
class TaskProgress;

class LogFile {
public:
    /// The whole file as bytes. The rate text and the row texts are written unchanged, except
    /// that a line break or NUL inside a text becomes a space: written as is, it would split the
    /// row and make the file read back as a different log.
    static QByteArray toBytes(const QString& rateText, const EventRows& rows,
                              TaskProgress* progress = nullptr);
    /// Writes the file to an open device; throws TarnbyError naming `fileName` and the reason
    /// of the write that failed, or StringTable::notEnoughMemoryToSave().
    static void write(QIODevice& device, const QString& fileName, const QString& rateText,
                      const EventRows& rows);
    /// Replaces the file at exactly the path given, whole; on failure (TarnbyError naming the
    /// file and the system's reason, or StringTable::notEnoughMemoryToSave()) the old file is kept.
    /// `progress`, when given, follows the bytes built and then written.
    static void writeFile(const QString& fileName, const QString& rateText, const EventRows& rows,
                          TaskProgress* progress = nullptr);

    /// The file's rate text and rows as they stand in it, not re-formatted. A NUL byte reads as
    /// a space, as the writer writes it. Throws as described above; `fileName` only names the
    /// file in messages.
    static LogFileContent parse(QByteArrayView bytes, const QString& fileName,
                                TaskProgress* progress = nullptr);
    /// The file's content with every row re-formatted to `settings` and `decimals`. Its amounts
    /// are read with the decimal separator the file shows, whatever the current one (see
    /// reformat()).
    static LogFileContent read(QByteArrayView bytes, const QString& fileName,
                               const FormatSettings& settings, int decimals,
                               TaskProgress* progress = nullptr);
    /// Reads an open device to its end. A device that says it holds more than maximumFileSize
    /// bytes is refused before anything is read; running out of memory is reported as
    /// StringTable::notEnoughMemoryToOpen().
    /// `progress`, when given, follows the bytes read, the rows parsed and then re-formatted.
    static LogFileContent read(QIODevice& device, const QString& fileName,
                               const FormatSettings& settings, int decimals,
                               TaskProgress* progress = nullptr);
    /// Re-formats the rows of a parsed file as read() does, throwing LogFileReadError at a row
    /// too short to be re-formatted. The amounts are read with the decimal separator that the
    /// content's separatorVote shows, or else the current one. When that is not the current one,
    /// the rate text too is shown with the current separator, its digits as they were. A rate or
    /// cost that reads in no way keeps its text and is counted in rowsKeptAsWritten.
    static void reformat(LogFileContent& content, const QString& fileName,
                         const FormatSettings& settings, int decimals,
                         TaskProgress* progress = nullptr);
    /// checkCanOpen(), then reads the file as read() reads a device.
    static LogFileContent readFile(const QString& fileName, const FormatSettings& settings,
                                   int decimals, TaskProgress* progress = nullptr);
    /// Throws TarnbyError naming the file when it is a folder, a pipe, a device or a socket,
    /// without opening it. A name that does not exist passes: opening it then says so.
    static void checkCanOpen(const QString& fileName);

    /// The largest file the program opens: 2 GiB, some 25 million events, already more than
    /// the list can usefully show.
    static constexpr qint64 maximumFileSize = qint64(1) << 31;
};
