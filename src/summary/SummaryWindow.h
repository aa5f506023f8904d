#pragma once

#include "core/DateRange.h"
#include "core/FormatSettings.h"
#include "core/RowFilter.h"
#include "core/TDateTime.h"
#include "summary/SummaryChart.h"

#include <QString>
#include <QTextDocument>
#include <QWidget>

#include <memory>

class LiveSummary;
class LogDocument;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class SummaryModel;
class UserPrompts;

/// Where the hours and the money went: a window beside the main one with the log's events
/// added up by day, week, month or year, as a table and a chart, following every change of
/// the log. The chart is saved as a picture and the table exported from here; printing is
/// asked of the owner, who keeps the printer.
class SummaryWindow : public QWidget {
    Q_OBJECT
public:
    /// Opens where it was last closed, grouped as it was then.
    SummaryWindow(const LogDocument& document, const FormatSettings& settings, UserPrompts& prompts,
                  QWidget* parent = nullptr);
    ~SummaryWindow() override;

    /// The days summed: those of the main window's filter.
    /// The rows the summary adds up: those the main window's list shows.
    void setFilter(const RowFilter& filter);
    LiveSummary& summary() { return *m_summary; }

    /// The summary as it stands, for printing: the table and the chart, dated `today`.
    std::unique_ptr<QTextDocument> printable(TDateTime today) const;
    /// The print queue's name for the summary's jobs.
    QString jobTitle() const;
    /// A file beside the log named for its summary, with `suffix`; in the user's documents for
    /// a log never saved.
    QString proposedFileName(const QString& suffix) const;

signals:
    void printRequested();
    void previewRequested();
    void pdfRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void showSummary();
    SummaryChart chartIn(const QPalette& colours) const;
    void showChart();
    /// Which rows the summary adds up, for its heading: the words searched for and the days.
    QString daysText() const;
    QString rangeText(const DateRange& range) const;
    QString noteText() const;
    /// What the lines are: "Summary by Month".
    QString heading() const;
    void saveChart();
    void exportTable();
    /// The file the user names for something that is not the log: empty when they cancel or
    /// keep a file that exists. Throws TarnbyError for the log's own file.
    QString chooseOutput(const QString& title, const QString& filter, const QString& suffix);
    void keepSettings();

    const LogDocument& m_document;
    const FormatSettings m_settings;
    UserPrompts& m_prompts;
    LiveSummary* m_summary = nullptr;
    SummaryModel* m_model = nullptr;
    QComboBox* m_periods = nullptr;
    QLabel* m_days = nullptr;
    QTableView* m_table = nullptr;
    QChartView* m_chartView = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_saveChart = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_print = nullptr;
    SummaryChart::Fit m_chartFit; // of the chart shown
};
