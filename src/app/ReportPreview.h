#pragma once

#include "report/ReportLines.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QSpinBox;
class QTimer;
class ReportPageIndex;
class ReportPreviewView;

/// Print Preview: the report's pages as they will print on the printer as it is set up. The
/// first page shows at once, whatever the length of the log; the others are found while the
/// preview stands open, and each is drawn when it comes into sight. Page Setup lays the pages
/// out again; Print closes the preview for the print dialog.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    /// `pageSetup` shows the page set-up dialog for `printer`, true when the user changed it.
    ReportPreview(ReportLines report, QPrinter& printer, std::function<bool()> pageSetup,
                  QWidget* parent = nullptr);
    ~ReportPreview() override;

    /// Whether the preview was closed by its Print button.
    bool printChosen() const { return m_printChosen; }
    ReportPreviewView* pages() const { return m_view; }
    /// The pages found so far, and whether they are all.
    int pageCount() const;
    bool allPagesFound() const;

private:
    void layOut();
    void findPages();
    void showPageNumbers();
    void createToolBar();

    ReportLines m_report;
    QPrinter& m_printer;
    std::function<bool()> m_pageSetup;
    std::unique_ptr<ReportPageIndex> m_index;
    ReportPreviewView* m_view = nullptr;
    QSpinBox* m_pageNumber = nullptr;
    QLabel* m_pageCount = nullptr;
    QTimer* m_finding = nullptr;
    bool m_printChosen = false;
};
