// Feeds arbitrary bytes to the data-file reader and the row re-formatter. The program's own
// errors are expected; anything else (a crash, a sanitizer report, a hang) is a fault. A file
// that reads must also write back to bytes that read as the same log.
#include "core/Errors.h"
#include "core/EventLogModel.h"
#include "core/LogFile.h"
#include "core/LogFileReadError.h"

#include <QLocale>
#include <cstdint>
#include <cstdlib>

namespace {

const QString fileName = QStringLiteral("fuzz.dat");

const FormatSettings& settingsFor(std::uint8_t selector) {
    static const FormatSettings all[] = {
        FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedKingdom)),
        FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)),
        FormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany)),
        FormatSettings::fromLocale(QLocale(QLocale::French, QLocale::France)),
    };
    return all[selector % std::size(all)];
}

void expectSameAfterWriting(const QString& rateText, const EventRows& rows) {
    const LogFileContent again = LogFile::parse(LogFile::toBytes(rateText, rows), fileName);
    if (again.rateText != rateText || again.rows != rows)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the regional settings and the decimal places; the rest is the file.
    const FormatSettings& settings = settingsFor(data[0]);
    const int decimals = data[0] / 4 % 5;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1),
                               static_cast<qsizetype>(size - 1));
    try {
        const LogFileContent content = LogFile::read(bytes, fileName, settings, decimals);
        expectSameAfterWriting(content.rateText, content.rows);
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
