/*
 * Implements the log document by keeping the rows in the model, the rate text next to the rate
 * last saved, and the file's path with a stamp of the file on disk. open() and restore() read
 * through the task runner first and only then install rows, rate, path and date format, so a read
 * that throws before that leaves the log untouched. save() and saveAs() hand copies of the log to
 * the runner, then re-stamp the file and mark the log unchanged. Each setter notes isModified()
 * before its change so modifiedChanged is emitted only when the flag really flips.
 */
#include "core/LogDocument.h"

#include "core/EventRowFormat.h"
#include "core/FilePaths.h"
#include "core/LogExporter.h"
#include "core/LogFile.h"
#include "core/LogFileReadAhead.h"
#include "core/LogFileReadError.h"
#include "core/LongTask.h"
#include "core/RowDateTimeRewriter.h"
#include "core/RowReformatter.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"

#include <QFileInfo>

LogDocument::LogDocument(FormatSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_model(m_settings) {
    const QString symbol = m_settings.currencySymbol;
    // The rate and cost captions carry the currency symbol from the settings the document was made
    // with.
    m_model.setColumnCaptions(
        {StringTable::columnDate(), StringTable::columnStartTime(), StringTable::columnEndTime(),
         StringTable::columnElapsedTime(), StringTable::columnHourlyRate().arg(symbol),
         StringTable::columnCost().arg(symbol), StringTable::columnComments()});
}

namespace {

QString fileNameOf(const QString& path) {
    return path.isEmpty() ? StringTable::untitled() : QFileInfo(path).fileName();
}

} // namespace

QString LogDocument::displayName() const {
    return fileNameOf(m_path);
}

// Callers take `wasModified` before changing anything; for example, typing the saved rate back
// with unchanged rows turns isModified() from true to false, and this emits modifiedChanged(false)
// once.
void LogDocument::emitModifiedIfChanged(bool wasModified) {
    if (isModified() != wasModified)
        emit modifiedChanged(isModified());
}

void LogDocument::setRowsModified(bool modified) {
    const bool was = isModified();
    m_rowsModified = modified;
    emitModifiedIfChanged(was);
}

void LogDocument::markUnchanged() {
    emit rowsSaved(); // the history's clean state from now on, and so the rows' flag
    const bool was = isModified();
    m_savedRateText = m_rateText;
    emitModifiedIfChanged(was);
}

// A file that is gone has `exists` false and so never counts as changed, whatever its old stamp
// was.
bool LogDocument::fileChangedOnDisk() const {
    const FileStamp now = fileOnDisk();
    return now.exists && now != m_diskStamp;
}

// The stamp is taken now; open() replaces it afterwards with the one taken before reading.
void LogDocument::setPath(const QString& path) {
    m_path = path;
    m_diskStamp = FileStamp::of(path);
    emit pathChanged(path);
}

void LogDocument::setRateText(const QString& text) {
    const bool was = isModified();
    m_rateText = text;
    emit rateTextChanged();
    emitModifiedIfChanged(was);
}

// Unlike setRateText, this emits rateTextReplaced as well, since the rate box does not hold this
// text yet.
void LogDocument::setHourlyRate(Currency rate) {
    const bool was = isModified();
    m_rateText = rateTextOf(rate);
    emit rateTextReplaced(m_rateText);
    emit rateTextChanged();
    emitModifiedIfChanged(was);
}

QString LogDocument::rateTextOf(Currency rate) const {
    return TextFormats::formatFixed(rate.toDouble(), m_decimals, m_settings);
}

// When the rate equals the saved one, the saved text moves along, so a re-format alone marks
// nothing: a saved "12.50" turned to "12.500" leaves the log unmodified, while an already changed
// rate stays changed.
void LogDocument::reformatRateText(const QString& text) {
    const bool was = isModified();
    if (m_rateText == m_savedRateText)
        m_savedRateText = text;
    m_rateText = text;
    emit rateTextReplaced(text);
    emit rateTextChanged();
    emitModifiedIfChanged(was);
}

void LogDocument::replaceRateText(const QString& text) {
    // The rate the log was read or started with is the one it is saved with.
    const bool was = isModified();
    m_rateText = text;
    m_savedRateText = text;
    emit rateTextReplaced(text);
    emit rateTextChanged();
    emitModifiedIfChanged(was);
}

void LogDocument::setDecimalPlaces(int decimals) {
    // Same places return at once, so the rows are not re-priced.
    if (decimals == m_decimals)
        return;
    // The work's own copy of the rows (shared, not copied): every row it re-formats is copied
    // once, and the log keeps its rows until the new ones take their place.
    EventRows rows = m_model.rows();
    const RowReformatter reformatter(m_settings, decimals);
    runLong(StringTable::changingDecimalPlaces().arg(decimals), [&](TaskProgress& progress) {
        progress.beginPhase(0.0, 1.0, rows.size());
        (void)reformatter.reformat(rows, &progress); // a short row stays as it is, as on reading
    });
    // Reached only when the work returns; if it throws, the places and the rows stay as they were.
    m_decimals = decimals;
    m_model.setRows(std::move(rows));
    // Re-formatted unasked: an unsaved log stays unsaved, and a saved one saved.
    emit rowsReplaced(!m_rowsModified);
    emit decimalPlacesChanged(decimals);
}

// No rows are touched, so there is no rowsReplaced and the change history keeps its state.
void LogDocument::setDecimalPlacesKeepingRows(int decimals) {
    if (decimals == m_decimals)
        return;
    m_decimals = decimals;
    emit decimalPlacesChanged(decimals);
}

// replaceRateText sets the saved rate too, so after this the log is unmodified, and
// rowsReplaced(true) makes the empty rows the clean state.
void LogDocument::reset() {
    m_model.clear();
    m_fileDateTimes.reset();
    m_dateOrderChosen.clear();
    replaceRateText(rateTextOf(m_defaultHourlyRate));
    setPath(QString());
    emit rowsReplaced(true);
}

LongTaskRunner& LogDocument::taskRunner() const {
    // Without a runner set, the work runs on the calling thread.
    return m_runner ? *m_runner : LongTaskRunner::direct();
}

void LogDocument::runLong(const QString& title,
                          const std::function<void(TaskProgress&)>& work) const {
    taskRunner().run(title, work);
}

qsizetype LogDocument::open(const QString& path, LogFileReadAhead* readAhead) {
    try {
        LogFileContent content;
        const int decimals = m_decimals;
        // A read-ahead is used only when it covers this very path at the current decimal places.
        const bool readAlready = readAhead && readAhead->reads(path, decimals);
        // Taken before reading: a change made while the file is read counts as a change.
        const FileStamp read = readAlready ? readAhead->stamp() : FileStamp::of(path);
        runLong(StringTable::openingFile().arg(fileNameOf(path)), [&](TaskProgress& progress) {
            content = readAlready ? readAhead->take(progress)
                                  : LogFile::readFile(path, m_settings, decimals, &progress);
        });
        m_model.setRows(std::move(content.rows));
        replaceRateText(content.rateText);
        setPath(path);
        takeDateTimeFormat(content);
        // Set after setPath, which stamps the file as it is now: the earlier stamp lets
        // fileChangedOnDisk catch a write that happened while reading.
        m_diskStamp = read;
        emit rowsReplaced(true);
        return content.rowsKeptAsWritten;
    } catch (const LogFileReadError& error) {
        // Only a reading that stopped part-way changes the log; other errors propagate before any
        // state was touched.
        showPartlyRead(error, true);
        throw;
    }
}

qsizetype LogDocument::restore(QByteArrayView bytes, const QString& path,
                               const QString& sourceName) {
    try {
        LogFileContent content;
        const int decimals = m_decimals;
        runLong(StringTable::openingFile().arg(fileNameOf(path)), [&](TaskProgress& progress) {
            content = LogFile::read(bytes, sourceName, m_settings, decimals, &progress);
        });
        m_model.setRows(std::move(content.rows));
        replaceRateText(content.rateText);
        setPath(path);
        takeDateTimeFormat(content);
        // No disk stamp is taken and the rows are reported as not saved, so the history counts the
        // restored log as changed and the next Save writes it to `path`.
        emit rowsReplaced(false);
        return content.rowsKeptAsWritten;
    } catch (const LogFileReadError& error) {
        showPartlyRead(error, false);
        throw;
    }
}

void LogDocument::takeDateTimeFormat(const LogFileContent& content) {
    m_fileDateTimes = content.dateTimeFormat;
    // Empty when the file kept no date and time format of its own.
    m_dateOrderChosen = m_fileDateTimes ? m_fileDateTimes->choiceNote() : QString();
}

void LogDocument::showPartlyRead(const LogFileReadError& error, bool asSaved) {
    // The file is ours but reading stopped: the log shows what was read, untitled, so a Save
    // cannot write the shortened log over the file.
    reset();
    // Without a rate line read, the default rate set by reset() stays.
    if (error.rateText())
        replaceRateText(*error.rateText());
    m_model.setRows(error.rows());
    emit rowsReplaced(asSaved);
}

void LogDocument::save() {
    writeTo(m_path);
    // Re-stamped after writing, so this program's own write does not count as a change by someone
    // else.
    m_diskStamp = fileOnDisk();
    markUnchanged();
}

void LogDocument::saveAs(const QString& path) {
    writeTo(path);
    // setPath stamps the newly written file.
    setPath(path);
    markUnchanged();
}

void LogDocument::writeTo(const QString& path) const {
    // The work has copies of its own (shared, not copied): whatever the window's thread does
    // meanwhile leaves what is being written alone.
    const QString rateText = m_rateText;
    const EventRows rows = m_model.rows();
    const std::optional<WrittenDateTimeFormat> fileDateTimes = m_fileDateTimes;
    const FormatSettings settings = m_settings;
    runLong(StringTable::savingFile().arg(fileNameOf(path)), [&](TaskProgress& progress) {
        // Back in the file's own dates and times, so that the rows added here match the others.
        if (fileDateTimes && fileDateTimes->differs()) {
            const EventRows written =
                RowDateTimeRewriter(settings, fileDateTimes->settings(),
                                    fileDateTimes->datesDiffer(), fileDateTimes->timesDiffer())
                    .rewritten(rows);
            LogFile::writeFile(path, rateText, written, &progress);
        } else {
            LogFile::writeFile(path, rateText, rows, &progress);
        }
    });
}

void LogDocument::exportTo(const QString& path) const {
    exportRowsTo(path, m_model.rows());
}

void LogDocument::exportRowsTo(const QString& path, const EventRows& texts) const {
    const EventRows rows = texts; // the work's own copy, as when saving
    runLong(StringTable::exportingFile().arg(fileNameOf(path)),
            [&](TaskProgress& progress) { LogExporter::exportToFile(path, rows, &progress); });
}

void LogDocument::refuseAsOutput(const QString& outputFile) const {
    // An untitled log has an empty path to compare with.
    if (FilePaths::isSameFile(outputFile, m_path))
        throw TarnbyError(
            tr("The output file \"%1\" is the log itself; name another file.").arg(outputFile));
}

EventRow LogDocument::newRow(const WorkingEvent& event, TDateTime date,
                             const QString& comments) const {
    // The new row is written at the current decimal places.
    return EventRowFormat(m_settings, m_decimals).newRow(event, date, comments);
}

EventRow LogDocument::editedRow(int row, const WorkingEvent& event, const QString& comments,
                                std::optional<TDateTime> date) const {
    // A copy of the row: the model itself changes only once the history applies the edited row.
    EventRow texts = m_model.row(row);
    EventRowFormat(m_settings, m_decimals).writeEvent(texts, event, comments, date);
    return texts;
}

void LogDocument::insertRows(int at, const EventRows& rows) {
    m_model.insertEventRows(at, rows);
}

void LogDocument::removeRows(int at, int count) {
    m_model.removeEventRows(at, count);
}

void LogDocument::replaceRows(int at, const EventRows& rows) {
    m_model.replaceEventRows(at, rows);
}

QString LogDocument::tabSeparatedText(const QList<int>& rows) const {
    EventRows texts;
    texts.reserve(rows.size());
    // Rows are copied in the order given, not sorted.
    for (const int row : rows)
        texts.append(m_model.row(row));
    return LogExporter::exportText(texts, u'\t');
}

WorkingEvent LogDocument::eventAt(int row, TDateTime timeOfDayFallback) const {
    return EventRowFormat(m_settings, m_decimals).readEvent(m_model.row(row), timeOfDayFallback);
}

std::optional<TDateTime> LogDocument::dateAt(int row) const {
    return EventRowFormat(m_settings, m_decimals).readDate(m_model.row(row));
}

QString LogDocument::commentsAt(int row) const {
    const EventRow& texts = m_model.row(row);
    // A row too short to have a comments column reads as having no comments.
    return EventColumn::Comments < texts.size() ? texts.at(EventColumn::Comments) : QString();
}

LogDocument::Totals LogDocument::totals() const {
    return m_model.totals();
}
