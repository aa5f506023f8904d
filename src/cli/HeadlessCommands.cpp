#include "cli/HeadlessCommands.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/InterruptedWrites.h"
#include "core/KeptCopy.h"
#include "core/LogDocument.h"
#include "core/LogExporter.h"
#include "core/RecoveryQuestion.h"
#include "core/ShortDateReader.h"
#include "core/ShownRowsModel.h"
#include "core/StringTable.h"
#include "core/SummaryModel.h"
#include "core/TextFormats.h"
#include "core/TotalsTexts.h"
#include "report/ReportBuilder.h"
#include "report/ReportContent.h"
#include "report/ReportPainter.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>

#include <cerrno>
#include <memory>

namespace {

HeadlessCommands::Result failure(const QString& message, int exitCode) {
    return {QByteArray(), message + u'\n', exitCode};
}

// Files that a run killed while writing them in place may have left incomplete, told at every
// command until the window settles them: a script's log shows them too.
QString interruptedWriteNotes(const FormatSettings& settings) {
    QString notes;
    for (const InterruptedWrite& write : InterruptedWrites::take(KeptCopy::folder()))
        notes += RecoveryQuestion::interruptedWriteNote(write, settings) + u'\n';
    return notes;
}

} // namespace

HeadlessCommands::HeadlessCommands(FormatSettings settings, const Clock& clock,
                                   Preferences preferences)
    : m_settings(std::move(settings)), m_clock(clock), m_preferences(std::move(preferences)) {}

HeadlessCommands::Result HeadlessCommands::run(const QStringList& arguments) const {
    return run(CommandLine::parse(arguments, m_settings));
}

HeadlessCommands::Result HeadlessCommands::run(const CommandLine::Options& options) const {
    switch (options.command) {
    case CommandLine::Command::ShowText:
        if (options.exitCode == CommandLine::Success)
            return {options.text.toLocal8Bit(), QString(), options.exitCode};
        return {QByteArray(), options.text, options.exitCode};
    case CommandLine::Command::OpenWindow:
        return failure(
            QCoreApplication::translate(
                "HeadlessCommands", "Name a command: --export, --totals, --report or --summary."),
            CommandLine::BadUsage);
    case CommandLine::Command::Export:
    case CommandLine::Command::Totals:
    case CommandLine::Command::Report:
    case CommandLine::Command::Summary:
        break;
    }
    const QString notes = interruptedWriteNotes(m_settings);
    Result result;
    // Each failure shows as the window shows it: a file that is not ours with the text of its
    // message box, every other error as the general error report words it.
    try {
        result = runCommand(options);
    } catch (const NotALogFileError& error) {
        result = failure(error.message(), CommandLine::CommandFailed);
    } catch (...) {
        const auto message = currentExceptionMessage();
        result = failure(withFullStop(message.value_or(QString())), CommandLine::CommandFailed);
    }
    result.standardError.prepend(notes);
    return result;
}

HeadlessCommands::Result HeadlessCommands::runCommand(const CommandLine::Options& options) const {
    LogDocument document(m_settings);
    document.setDecimalPlaces(m_preferences.decimalPlaces);
    // A log that reads only in part is not exported, totalled or printed: a script would take
    // the part for the whole. Rows whose amounts do not read are: they keep their texts as the
    // window shows them, and the warning the window gives goes to standard error.
    const qsizetype keptAsWritten = document.open(options.logFile);

    Result result;
    if (keptAsWritten > 0)
        result.standardError =
            withFullStop(StringTable::keptAsWritten(options.logFile, keptAsWritten)) + u'\n';
    if (!document.dateOrderChosen().isEmpty())
        result.standardError += withFullStop(StringTable::dateOrderChosen().arg(
                                    options.logFile, document.dateOrderChosen())) +
                                u'\n';
    // The days asked for, as the window's date filter shows them: the rows in the log's order,
    // their totals by the status bar's rule.
    ShownRowsModel days(document.model(), m_settings);
    days.setFilter({QString(), options.dates});
    const EventRows rows = days.shownRows();
    if (!options.dates.isAll()) {
        // A script must not take the days' totals for the whole of them unawares.
        const ShortDateReader dates(m_settings);
        const auto undated = std::count_if(
            document.rows().cbegin(), document.rows().cend(), [&](const EventRow& row) {
                const QDate date = dates.read(row.viewOr(EventColumn::Date));
                return !date.isValid() || date < TextFormats::earliestDate() ||
                       date > TextFormats::latestDate();
            });
        if (undated > 0)
            result.standardError +=
                withFullStop(StringTable::undatedLeftOut(options.logFile, undated)) + u'\n';
    }
    const LogDocument::Totals totals = days.shownTotals();
    switch (options.command) {
    case CommandLine::Command::Export:
        if (options.outputFile == CommandLine::standardOutput) {
            result.standardOutput = LogExporter::exportBytes(
                rows, LogExporter::separatorForFileName(options.outputFile));
        } else {
            document.refuseAsOutput(options.outputFile);
            document.exportRowsTo(options.outputFile, rows);
        }
        break;
    case CommandLine::Command::Totals: {
        result.standardOutput =
            (TotalsTexts::time(totals, m_settings) + u'\t' +
             TotalsTexts::cost(totals, m_preferences.decimalPlaces, m_settings) + u'\n')
                .toLocal8Bit();
        break;
    }
    case CommandLine::Command::Summary:
        result.standardOutput = summaryText(rows, options.summaryPeriod).toLocal8Bit();
        break;
    case CommandLine::Command::Report: {
        Q_ASSERT(qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
        document.refuseAsOutput(options.outputFile);
        // Laid out and written a page at a time: the rows are the log's own, shared.
        const ReportLines report =
            ReportBuilder(m_settings)
                .lines(ReportContent::ofRows(document, rows, totals, m_preferences.userName,
                                             m_clock.now()));
        ReportPainter::writePdf(report, options.outputFile,
                                ReportBuilder::jobTitle(document.path()),
                                ReportPainter::defaultPdfLayout(m_settings.locale));
        break;
    }
    case CommandLine::Command::OpenWindow:
    case CommandLine::Command::ShowText:
        Q_UNREACHABLE();
    }
    return result;
}

QString HeadlessCommands::summaryText(const EventRows& rows, SummaryPeriod period) const {
    QString text = SummaryModel::fileHeadings().join(u'\t') + u'\n';
    for (const SummaryLine& line : LogSummary(period, m_settings).linesOf(rows))
        text += SummaryModel::textsOf(line, m_preferences.decimalPlaces, m_settings).join(u'\t') +
                u'\n';
    return text;
}

int HeadlessCommands::deliver(const Result& result, std::FILE* output, std::FILE* error) {
    int exitCode = result.exitCode;
    if (!result.standardOutput.isEmpty()) {
        errno = 0;
        const auto size = std::size_t(result.standardOutput.size());
        if (std::fwrite(result.standardOutput.constData(), 1, size, output) != size ||
            std::fflush(output) != 0) {
            const int reason = errno;
            std::fputs(qPrintable(withFullStop(
                                      QCoreApplication::translate(
                                          "HeadlessCommands", "Cannot write to standard output. %1")
                                          .arg(qt_error_string(reason))) +
                                  u'\n'),
                       error);
            exitCode = CommandLine::CommandFailed;
        }
    }
    if (!result.standardError.isEmpty())
        std::fputs(result.standardError.toLocal8Bit().constData(), error);
    std::fflush(error);
    return exitCode;
}
