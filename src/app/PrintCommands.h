#pragma once

#include "app/RowsToReport.h"
#include "core/FormatSettings.h"
#include "report/ReportLines.h"

#include <QObject>

#include <memory>
#include <optional>

class Clock;
class LogDocument;
class QPrinter;
class QTextDocument;
class QWidget;
class UserPrompts;

/// The printed report's commands: Print Setup, Print and Print Preview, on one printer kept for
/// the window's life, so the set-up chosen holds for the next report. Printing runs through the
/// document's task runner: its progress shows, the window stays painted, and it can be cancelled.
class PrintCommands : public QObject {
    Q_OBJECT
public:
    /// `rows` asks which rows to print while a filter is on.
    PrintCommands(const LogDocument& document, const RowsToReport& rows,
                  const FormatSettings& settings, Clock& clock, UserPrompts& prompts,
                  QWidget* dialogParent);
    ~PrintCommands() override;

    /// The name the report is made out to.
    void setYourName(const QString& name) { m_yourName = name; }

    /// The page set-up dialog; true when the user accepted it.
    bool pageSetup();
    /// The rows to print, then the print dialog, then the report on the printer it set up.
    void print();
    /// The report of `rows` on the printer as it is set up, once per copy.
    void printReport(const RowsToReport::Rows& rows);
    void preview();

    // Any other document on the same printer, such as the summary.
    /// The print dialog, then `document` on the printer it set up, once per copy; printing to a
    /// file proposes `pdfName`.
    void printDocument(const QTextDocument& document, const QString& title, const QString& pdfName);
    /// `document` in the print preview, as it would print.
    void previewDocument(const QTextDocument& document, const QString& title);
    /// `document` as a PDF file the user names, proposed as `pdfName`, on the paper the printer
    /// is set up with (the locale's usual paper while it was never set up).
    void savePdf(const QTextDocument& document, const QString& title, const QString& pdfName);

    QPrinter* printer();

    /// The file Print to File proposes for the log at `logPath`: its name as a PDF file in its
    /// folder, or "Untitled.pdf" in the user's documents for an untitled log.
    static QString pdfNameFor(const QString& logPath);

signals:
    void helpRequested(int context);

private:
    /// The print dialog for `rows`, then the report on the printer it set up.
    void printRows(const RowsToReport::Rows& rows);
    ReportLines reportOf(const RowsToReport::Rows& rows) const;
    /// The print dialog on the printer; whether the user chose to print.
    bool askToPrint(const QString& pdfName);

    const LogDocument& m_document;
    const FormatSettings m_settings;
    Clock& m_clock;
    UserPrompts& m_prompts;
    QWidget* m_dialogParent;
    QString m_yourName;
    const RowsToReport& m_rowsToReport;
    std::unique_ptr<QPrinter> m_printer; // made on first use
};
