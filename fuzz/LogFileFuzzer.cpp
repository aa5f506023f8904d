// Feeds arbitrary bytes to the data-file reader and the row re-formatter. The program's own
// errors are expected; anything else (a crash, a sanitizer report, a hang) is a fault. A file
// that reads must also write back to bytes that read as the same log, and saving what was read
// back must give the same bytes again.
#include "FuzzSettings.h"

#include "core/Errors.h"
#include "core/EventLogModel.h"
#include "core/LogFile.h"
#include "core/LogFileReadError.h"
#include "core/RowDateTimeRewriter.h"
#include "core/TextFormats.h"

#include <cstdint>
#include <cstdlib>

namespace {

const QString fileName = QStringLiteral("fuzz.dat");

void expectSameAfterWriting(const QString& rateText, const EventRows& rows) {
    const QByteArray saved = LogFile::toBytes(rateText, rows);
    const LogFileContent again = LogFile::parse(saved, fileName);
    if (again.rateText != rateText || again.rows != rows)
        std::abort();
    if (LogFile::toBytes(again.rateText, again.rows) != saved)
        std::abort();
}

bool inCurrentSeparator(const QString& rateText, const FormatSettings& settings) {
    QChar separator = settings.decimalSeparator;
    TextFormats::readAmountText(rateText, settings.decimalSeparator, &separator);
    return separator == settings.decimalSeparator;
}

// What was read and re-formatted, saved and read again, is the same log: re-formatting a row it
// made itself changes nothing.
void expectSameAfterReadingAgain(const LogFileContent& content, const FormatSettings& settings,
                                 int decimals) {
    try {
        // Saved as the program saves it: dates and times back in the file's own formats.
        const EventRows rows =
            content.dateTimeFormat && content.dateTimeFormat->differs()
                ? RowDateTimeRewriter(settings, content.dateTimeFormat->settings(),
                                      content.dateTimeFormat->datesDiffer(),
                                      content.dateTimeFormat->timesDiffer())
                      .rewritten(content.rows)
                : content.rows;
        const LogFileContent again =
            LogFile::read(LogFile::toBytes(content.rateText, rows), fileName, settings, decimals);
        if (again.rateText != content.rateText || again.rows != content.rows)
            std::abort();
    } catch (...) {
        std::abort(); // a log the program wrote itself must read
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the regional settings and the decimal places; the rest is the file.
    const FormatSettings& settings = FuzzSettings::regionFor(data[0]);
    const int decimals = FuzzSettings::decimalsFor(data[0]);
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1),
                               static_cast<qsizetype>(size - 1));
    try {
        const LogFileContent content = LogFile::read(bytes, fileName, settings, decimals);
        expectSameAfterWriting(content.rateText, content.rows);
        // Texts in the other decimal separator that stay as they are (the rate box's text,
        // amounts kept as written) can tip the file's separator once the rows re-formatted at no
        // decimal places no longer show it: the cases where reading again may differ.
        // Likewise dates or times that stay as written beside others read in a format told from
        // the file.
        if (content.rowsKeptAsWritten == 0 && inCurrentSeparator(content.rateText, settings) &&
            (!content.dateTimeFormat || content.dateTimeFormat->readsEveryText()))
            expectSameAfterReadingAgain(content, settings, decimals);
        EventLogModel model;
        model.setRows(content.rows);
        model.totalColumn(EventColumn::ElapsedTime, true, settings);
        model.totalColumn(EventColumn::Cost, false, settings);
    } catch (const LogFileReadError& error) {
        if (error.rateText())
            expectSameAfterWriting(*error.rateText(), error.rows());
    } catch (const TarnbyError&) {
    }
    return 0;
}
