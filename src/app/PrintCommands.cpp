/*
 * Runs the Page Setup, Print, Print Preview and Save as PDF commands for the log's report and for
 * ready-made text documents. One printer object is made on first use and shared by every dialog
 * here, so a paper or printer chosen in one carries over to the next. Print and Preview ask
 * RowsToReport which rows to include, turn them into report lines with ReportBuilder, and then go
 * through printRows. printRows shows the print dialog before printReport prints on the document's
 * task runner, with progress. The Document variants take a finished QTextDocument and skip the row
 * question.
 */
#include "app/PrintCommands.h"

#include "app/ReportPreview.h"

#include "core/Clock.h"
#include "core/HelpTopic.h"
#include "core/LogDocument.h"
#include "core/LongTask.h"
#include "core/StringTable.h"
#include "print/ReportPrinter.h"
#include "prompts/CommandBoundary.h"
#include "prompts/QtUserPrompts.h"
#include "prompts/UserPrompts.h"
#include "prompts/WaitCursor.h"
#include "report/ReportBuilder.h"
#include "report/ReportContent.h"
#include "report/ReportPainter.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextDocument>

PrintCommands::PrintCommands(const LogDocument& document, const RowsToReport& rows,
                             const FormatSettings& settings, Clock& clock, UserPrompts& prompts,
                             QWidget* dialogParent)
    : QObject(dialogParent), m_document(document), m_settings(settings), m_clock(clock),
      m_prompts(prompts), m_dialogParent(dialogParent), m_rowsToReport(rows) {}

PrintCommands::~PrintCommands() = default;

QPrinter* PrintCommands::printer() {
    // Made only on the first call, so a session that never prints or previews builds no printer.
    // Later calls return the same object with the user's earlier choices.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

ReportLines PrintCommands::reportOf(const RowsToReport::Rows& rows) const {
    // Each report is stamped with the clock's current time and the stored name, so a preview and a
    // print made later can differ.
    return ReportBuilder(m_settings)
        .lines(
            ReportContent::ofRows(m_document, rows.rows, rows.totals, m_yourName, m_clock.now()));
}

bool PrintCommands::pageSetup() {
    QPageSetupDialog dialog(printer(), QtUserPrompts::windowInUse(m_dialogParent));
    QtUserPrompts::offerHelp(dialog, HelpTopics::context(HelpTopic::Print),
                             [this](int context) { emit helpRequested(context); });
    return m_prompts.runDialog(dialog) == QDialog::Accepted;
}

void PrintCommands::print() {
    // An empty optional means the user declined the rows question, and nothing is printed.
    if (const std::optional<RowsToReport::Rows> rows =
            m_rowsToReport.choose(StringTable::printRowsQuestion()))
        printRows(*rows);
}

void PrintCommands::printRows(const RowsToReport::Rows& rows) {
    if (askToPrint(pdfNameFor(m_document.path())))
        printReport(rows);
}

bool PrintCommands::askToPrint(const QString& pdfName) {
    QPrintDialog dialog(printer(), QtUserPrompts::windowInUse(m_dialogParent));
    // PrintToFile lets the user pick PDF output in this dialog; printReport reads that choice back
    // from the printer's output format.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Printing to a file proposes the log's name in the log's folder, not a name made from the
    // last print job's title in the home folder.
    if (auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        fileName->setText(pdfName);
    QtUserPrompts::offerHelp(dialog, HelpTopics::context(HelpTopic::Print),
                             [this](int context) { emit helpRequested(context); });
    return m_prompts.runDialog(dialog) == QDialog::Accepted;
}

void PrintCommands::printDocument(const QTextDocument& document, const QString& title,
                                  const QString& pdfName) {
    if (!askToPrint(pdfName))
        return;
    WaitCursor wait;
    ReportPrinter::printDocument(document, printer(), title);
}

void PrintCommands::savePdf(const QTextDocument& document, const QString& title,
                            const QString& pdfName) {
    FileDialogSetup setup;
    setup.title = tr("Save as PDF");
    const QFileInfo proposed(pdfName);
    setup.directory = proposed.absolutePath();
    setup.fileName = proposed.fileName();
    setup.filter = tr("PDF File (*.pdf)|*.pdf");
    setup.defaultSuffix = QStringLiteral("pdf");
    setup.forSaving = true;
    setup.helpContext = HelpTopics::context(HelpTopic::Print);
    const QString name = m_prompts.chooseFile(setup);
    if (name.isEmpty())
        return;
    m_document.refuseAsOutput(name);
    if (!m_prompts.mayOverwrite(name))
        return;
    WaitCursor wait;
    // Once the printer exists, its page layout is used, so the PDF matches what Page Setup chose.
    // Before that, a default layout for the locale is used, and no printer is created just to read
    // one.
    ReportPainter::writeDocumentPdf(document, name, title,
                                    m_printer ? m_printer->pageLayout()
                                              : ReportPainter::defaultPdfLayout(m_settings.locale));
}

QString PrintCommands::pdfNameFor(const QString& logPath) {
    // A log with no path yet gets the untitled name plus ".pdf" in the user's Documents folder.
    if (logPath.isEmpty())
        return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(StringTable::untitled() + QStringLiteral(".pdf"));
    // completeBaseName drops only the last suffix: "/work/jobs.old.log" gives
    // "/work/jobs.old.pdf".
    const QFileInfo log(logPath);
    return log.dir().filePath(log.completeBaseName() + QStringLiteral(".pdf"));
}

void PrintCommands::printReport(const RowsToReport::Rows& rows) {
    const ReportLines report = reportOf(rows);
    QPrinter* target = printer();
    const QString title = ReportBuilder::jobTitle(m_document.path());
    const bool toFile = target->outputFormat() == QPrinter::PdfFormat;
    // The progress text names the output: just the file name when printing to PDF, otherwise the
    // printer's name.
    const QString name =
        toFile ? QFileInfo(target->outputFileName()).fileName() : target->printerName();
    // The window's thread takes no command meanwhile, and leaves the printer alone.
    WaitCursor wait;
    // The progress object goes to the printer code so it can report progress and notice a cancel.
    m_document.taskRunner().runCancellable(
        StringTable::printingReport().arg(name),
        [&](TaskProgress& progress) { ReportPrinter::print(report, target, title, &progress); });
}

void PrintCommands::preview() {
    const std::optional<RowsToReport::Rows> rows =
        m_rowsToReport.choose(StringTable::printRowsQuestion());
    if (!rows)
        return;
    // Page setup is handed in as a callback so the preview can change the layout on the shared
    // printer. Choosing Print still goes through printRows and the print dialog.
    ReportPreview dialog(
        reportOf(*rows), *printer(), [this] { return pageSetup(); },
        QtUserPrompts::windowInUse(m_dialogParent));
    if (m_prompts.runDialog(dialog) == QDialog::Accepted && dialog.printChosen())
        printRows(*rows);
}

void PrintCommands::previewDocument(const QTextDocument& document, const QString& title) {
    QPrintPreviewDialog dialog(printer(), QtUserPrompts::windowInUse(m_dialogParent));
    // Capturing by reference works because the dialog, and with it this handler, ends before this
    // function returns.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
        // Painting runs inside the dialog's own event handling: nothing may escape into it.
        runReported(m_prompts, [&] {
            WaitCursor wait;
            ReportPrinter::printDocumentJob(document, target, title);
        });
    });
    m_prompts.runDialog(dialog);
}
