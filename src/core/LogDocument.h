#pragma once

#include "core/Currency.h"
#include "core/EventLogModel.h"
#include "core/EventRow.h"
#include "core/FileStamp.h"
#include "core/FormatSettings.h"
#include "core/LogFileContent.h"
#include "core/TDateTime.h"
#include "core/WorkingEvent.h"

#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class LogFileReadAhead;
class LogFileReadError;
class LongTaskRunner;
class TaskProgress;

/// The log as a document: its rows (the model the list shows), the hourly rate that is saved with
/// them, the file it belongs to and whether it has changed since. It owns the rate: the rate box
/// shows it and hands the user's edits to it, and every command that needs the rate reads it
/// here. Its rows change only through its change history (LogHistory), whose commands alone may
/// change them, and whose clean state says whether they differ from the file. It knows nothing of
/// windows: the window asks the questions and shows what the document holds.
class LogDocument : public QObject {
    Q_OBJECT
public:
    /// The sums the status bar shows: the elapsed times in days and the costs, each read back
    /// from the texts of the rows.
    using Totals = EventLogModel::Totals;

    explicit LogDocument(FormatSettings settings, QObject* parent = nullptr);

    const EventLogModel& model() const { return m_model; }
    const EventRows& rows() const { return m_model.rows(); }
    const FormatSettings& settings() const { return m_settings; }

    /// The file the log belongs to; empty while the log is untitled.
    const QString& path() const { return m_path; }
    bool isUntitled() const { return m_path.isEmpty(); }
    /// Whether the log's file was written by someone else (another program, another copy of
    /// Tarnby) since the log was read from it or last saved to it. A file that is gone has not
    /// changed: saving puts it back.
    bool fileChangedOnDisk() const;
    /// The log's file as it is on disk now.
    FileStamp fileOnDisk() const { return FileStamp::of(m_path); }
    /// The name the caption and the questions show: the file's name without its folder, or
    /// "Untitled".
    QString displayName() const;

    /// Whether the log differs from its file: rows changed, or a rate other than the one saved.
    bool isModified() const { return m_rowsModified || m_rateText != m_savedRateText; }
    /// Whether the rows differ from the file's: whether the change history stands away from its
    /// clean state. Without a history the rows cannot change, and never count as changed.
    bool rowsModified() const { return m_rowsModified; }
    /// Saved or given up: the log as it is now counts as unchanged, its rate too.
    void markUnchanged();

    /// The hourly rate as text, saved as the file's rate line; Start and Add Event take it.
    const QString& rateText() const { return m_rateText; }
    /// The rate as the user edits it in the rate box, which shows it already. A rate other than
    /// the one saved marks the log changed; typing the saved one back clears that again, unless
    /// rows changed too.
    void setRateText(const QString& text);
    /// The rate of an event taken up again, written at the log's decimal places: a change as a
    /// typed rate is, told by rateTextReplaced, as the user did not type it.
    void setHourlyRate(Currency rate);
    /// The rate text re-formatted (new decimal places): a change only if the old one was.
    void reformatRateText(const QString& text);

    int decimalPlaces() const { return m_decimals; }
    /// Re-formats every row to `decimals` places, as reading a data file does, when they are not
    /// the places the rows have already: a re-format at the same places would still re-price a
    /// freshly timed row at its rounded rate. It runs through the task runner, as reading does.
    void setDecimalPlaces(int decimals);
    /// New rows and the texts of money outside the rows take `decimals` places from now on, while
    /// the rows keep their texts: the user chose not to round them, or the change history rounds
    /// them (LogHistory::roundLog).
    void setDecimalPlacesKeepingRows(int decimals);

    /// What runs the reading and writing of the log's files, which for a large log takes a while:
    /// a window's runner keeps the window painted and shows the progress. Runs them directly when
    /// not set.
    void setTaskRunner(LongTaskRunner* runner) { m_runner = runner; }
    /// What runs long work on the log: the runner set, or else one that runs it directly. Work
    /// of others on the log (printing it) runs through it as well.
    LongTaskRunner& taskRunner() const;

    /// The rate a new log starts with.
    Currency defaultHourlyRate() const { return m_defaultHourlyRate; }
    void setDefaultHourlyRate(Currency rate) { m_defaultHourlyRate = rate; }

    /// Empties the log: untitled, unmodified, with the default rate in the rate box.
    void reset();

    /// Reads a data file. When the file is not one of ours (NotALogFileError) or cannot be read at
    /// all, nothing changes. When reading stops part-way (LogFileReadError), the log is reset and
    /// then holds what was read (the rate line, if it was read, and the rows), stays untitled
    /// and unmodified, and the error is thrown on.
    /// Returns how many rows kept a rate or cost text as written because it does not read as a
    /// number, and so were not priced again: the user is to be told of them.
    /// `readAhead`, when it is the reading of this file at these decimal places, gives what was
    /// read instead: the file as it was when that reading began.
    qsizetype open(const QString& path, LogFileReadAhead* readAhead = nullptr);
    /// Puts back a log kept for recovery: `bytes` are its data file, `path` the file it belongs
    /// to, which it takes again, modified, so the next Save writes it there. `sourceName` names
    /// where the bytes came from in messages. It fails as open() does, except that whatever was
    /// read is left modified and untitled: it must not be lost, nor written over the file.
    /// Returns the rows kept as written, as open() does.
    qsizetype restore(QByteArrayView bytes, const QString& path, const QString& sourceName);
    /// After open() or restore(): where the file's dates read alike in more than one order, the
    /// order they were read in as a date pattern ("dd/MM/yyyy"), for the user to be told; else
    /// empty.
    const QString& dateOrderChosen() const { return m_dateOrderChosen; }
    /// Writes the log to its own file; the log must have one.
    void save();
    /// Writes the log to `path`, which becomes its file.
    void saveAs(const QString& path);
    /// Writes the rows as comma-separated text for ".csv", tab-separated otherwise.
    void exportTo(const QString& path) const;
    /// Writes `rows` (some of the log's, say) as exportTo() writes the log's.
    void exportRowsTo(const QString& path, const EventRows& rows) const;
    /// Throws TarnbyError when `outputFile` is the log's own file: a report, a picture or an
    /// export written in its place would lose the log on disk.
    void refuseAsOutput(const QString& outputFile) const;

    /// The texts a newly logged event dated `date` gets, for a change built before it is made.
    EventRow newRow(const WorkingEvent& event, TDateTime date, const QString& comments) const;
    /// Row `row` with the times, rate and comments of `event`, dated `date` when that is another
    /// day than its own (EventRowFormat::writeEvent); any texts beyond the seven columns stay.
    EventRow editedRow(int row, const WorkingEvent& event, const QString& comments,
                       std::optional<TDateTime> date = std::nullopt) const;

    /// Rows `rows` as tab-separated text with the heading line, as the export writes them, for
    /// the clipboard.
    QString tabSeparatedText(const QList<int>& rows) const;
    /// Row `row` read back as an event; times that do not read stand for `timeOfDayFallback`.
    WorkingEvent eventAt(int row, TDateTime timeOfDayFallback) const;
    QString commentsAt(int row) const;
    /// The day row `row` is dated, if its date text reads as one.
    std::optional<TDateTime> dateAt(int row) const;

    Totals totals() const;

signals:
    void modifiedChanged(bool modified);
    /// The rows as they are now are what the log's file holds: saved, or given up. The change
    /// history takes this for its clean state.
    void rowsSaved();
    /// Every row was replaced at once (a new log, an opened file, a restored one, rows
    /// re-formatted): changes made before mean nothing for the new rows. `asSaved`: whether they
    /// are what the log's file holds (for re-formatted rows, whether the old ones were).
    void rowsReplaced(bool asSaved);
    /// The file the log belongs to changed (opened, saved under a new name, reset).
    void pathChanged(const QString& path);
    /// The rate text changed other than by setRateText, whose text the rate box holds already:
    /// opened, reset, re-formatted, taken up from an event. Whatever shows the rate shows this.
    void rateTextReplaced(const QString& text);
    /// The rate text changed, whoever changed it: the document itself or setRateText.
    void rateTextChanged();
    /// The decimal places changed, the rows re-formatted or kept as they were.
    void decimalPlacesChanged(int decimals);

private:
    // The change history alone changes the rows, through its commands, and says whether they
    // differ from the file: every change of rows can be undone, and the flag is its clean state.
    friend class LogChange;
    friend class LogHistory;
    /// Inserts `rows` so that the first of them is row `at`.
    void insertRows(int at, const EventRows& rows);
    /// Removes `count` rows from row `at` on.
    void removeRows(int at, int count);
    /// Replaces the rows from `at` on with `rows`, in place.
    void replaceRows(int at, const EventRows& rows);
    void setRowsModified(bool modified);

    void setPath(const QString& path);
    /// After reading stopped part-way: the log reset, holding what was read, untitled.
    void showPartlyRead(const LogFileReadError& error, bool asSaved);
    void takeDateTimeFormat(const LogFileContent& content);
    void replaceRateText(const QString& text);
    QString rateTextOf(Currency rate) const;
    void emitModifiedIfChanged(bool wasModified);
    void writeTo(const QString& path) const;
    void runLong(const QString& title, const std::function<void(TaskProgress&)>& work) const;

    FormatSettings m_settings;
    EventLogModel m_model;
    QString m_path;
    // The log's file as it was when read or last saved.
    FileStamp m_diskStamp;
    QString m_rateText;
    QString m_savedRateText;
    int m_decimals = 2;
    Currency m_defaultHourlyRate;
    // How the log's file writes dates and times, where not as the user does: saving writes
    // them back so.
    std::optional<WrittenDateTimeFormat> m_fileDateTimes;
    QString m_dateOrderChosen;
    bool m_rowsModified = false;
    LongTaskRunner* m_runner = nullptr;
};
