/*
 * Shows a log's summary in a window of its own: a LiveSummary adds up the document's events by the
 * period chosen, and each time it emits updated, showSummary refills the SummaryModel, the table,
 * the chart view, the days label and the note. The chart is always rebuilt from the model's lines:
 * after new lines, after a palette change, and after a resize that changes the chart's fit. Saving
 * the chart, exporting the table and printing ask for a file through chooseOutput, and printable
 * builds the paper version with a white palette. The period and the window's placement are read
 * from SettingsStore when the window is made. They are written when it is hidden, or when the
 * program quits while it is shown. The summary follows the document only while the window is
 * shown.
 */
#include "summary/SummaryWindow.h"

#include "controls/DesignMetrics.h"
#include "controls/Hints.h"
#include "controls/WindowPlacing.h"
#include "core/HelpTopic.h"
#include "core/LiveSummary.h"
#include "core/LogDocument.h"
#include "core/LogExporter.h"
#include "core/SettingsStore.h"
#include "core/StringTable.h"
#include "core/SummaryModel.h"
#include "dialogs/HelpKeyFilter.h"
#include "dialogs/HelpWindow.h"
#include "prompts/CommandBoundary.h"
#include "prompts/UserPrompts.h"
#include "prompts/WaitCursor.h"
#include "report/ReportBuilder.h"
#include "report/SummaryReport.h"
#include "summary/SummaryChart.h"

#include <QApplication>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// Design sizes in pixels, scaled by DesignMetrics to the screen.
constexpr int designWidth = 560;
constexpr int designHeight = 420;
constexpr int designChartWidth = 240;
constexpr int designChartHeight = 150;
// The chart on paper, in pixels at 96 DPI, drawn three times as fine.
constexpr QSize printedChartSize(624, 360);
// At 96 DPI, 624 by 360 pixels are exactly the 468 by 270 points that SummaryReport gives the
// chart. Drawn at scale 3, the picture is 1872 by 1080 pixels.
constexpr qreal printedChartScale = 3.0;

// The total line stands out in bold, as the totals do on paper.
class TotalInBold : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The model marks each row with its line's kind under lineKindRole. Only the Total row is made
    // bold.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(SummaryModel::lineKindRole).toInt() == int(SummaryLine::Kind::Total))
            option->font.setBold(true);
    }
};

// Paper is white whatever the desktop's colours: black text, and the desktop's highlight for
// the bars.
QPalette paperPalette(const QPalette& desktop) {
    // Only the roles the chart and its axes read are set. Keeping the desktop's highlight makes
    // the bars on paper the colour they are on screen.
    QPalette paper(Qt::black, Qt::white);
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    paper.setColor(QPalette::Mid, Qt::gray);
    paper.setColor(QPalette::Midlight, Qt::lightGray);
    paper.setColor(QPalette::Highlight, desktop.color(QPalette::Highlight));
    return paper;
}

} // namespace

// The summary and model exist before buildLayout, which gives the model to the table. The stored
// period is chosen before currentIndexChanged is connected, so the summary is told the period
// once, directly, rather than again through the signal.
SummaryWindow::SummaryWindow(const LogDocument& document, const FormatSettings& settings,
                             UserPrompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_document(document), m_settings(settings), m_prompts(prompts) {
    setObjectName(QStringLiteral("summaryWindow"));
    const auto showName = [this] {
        setWindowTitle(tr("Summary of %1").arg(m_document.displayName()));
    };
    showName();
    // The title follows the document when it is saved under another name.
    connect(&m_document, &LogDocument::pathChanged, this, showName);
    HelpKeyFilter::setHelpContext(this, HelpTopic::Summary);
    m_summary = new LiveSummary(m_document, m_settings, this);
    m_model = new SummaryModel(m_settings, this);
    buildLayout();

    const SettingsStore::SummarySettings stored = SettingsStore::readSummary();
    m_periods->setCurrentIndex(m_periods->findData(int(stored.period)));
    m_summary->setPeriod(stored.period);
    connect(m_periods, &QComboBox::currentIndexChanged, this,
            [this] { m_summary->setPeriod(SummaryPeriod(m_periods->currentData().toInt())); });
    connect(m_summary, &LiveSummary::updated, this, &SummaryWindow::showSummary);
    // Open when the program ends, it is kept where it is for the next run.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // Only an open window is kept here; a hidden one was already kept by hideEvent.
        if (isVisible())
            keepSettings();
    });

    const double scale = DesignMetrics::scale(*this);
    WindowPlacement placement = stored.window;
    // A stored placement without a top counts as a window never opened, and gets the design's
    // size. It is then brought within the screen of the parent, or of the window itself when there
    // is no parent. It is moved beside the parent only on that first opening, and only when the
    // parent is shown.
    const bool firstOpening = !placement.top;
    if (firstOpening) { // the design's size, beside the main window
        placement.width = DesignMetrics::scaled(scale, designWidth);
        placement.height = DesignMetrics::scaled(scale, designHeight);
    }
    placement = WindowPlacing::withinScreenOf(parent ? *parent : *this, placement);
    if (firstOpening && parent && parent->isVisible())
        placement = WindowPlacing::besideOf(*parent, placement);
    WindowPlacing::apply(*this, placement);
    // Filled once now from what the summary already holds, without waiting for its first updated
    // signal.
    showSummary();
}

SummaryWindow::~SummaryWindow() = default;

void SummaryWindow::buildLayout() {
    const double scale = DesignMetrics::scale(*this);
    auto* layout = new QVBoxLayout(this);

    auto* choices = new QHBoxLayout;
    auto* periodLabel = new QLabel(tr("&Group by:"), this);
    m_periods = new QComboBox(this);
    m_periods->setObjectName(QStringLiteral("periodChoice"));
    // Each choice carries its SummaryPeriod as an int. The constructor, the signal handler and
    // keepSettings all read it back through currentData.
    m_periods->addItem(tr("Day"), int(SummaryPeriod::Day));
    m_periods->addItem(tr("Week"), int(SummaryPeriod::Week));
    m_periods->addItem(tr("Month"), int(SummaryPeriod::Month));
    m_periods->addItem(tr("Year"), int(SummaryPeriod::Year));
    periodLabel->setBuddy(m_periods);
    Hints::set(m_periods, tr("Group by|Adds the events up by the day, week, month or year"));
    m_days = new QLabel(this);
    m_days->setObjectName(QStringLiteral("summaryDays"));
    choices->addWidget(periodLabel);
    choices->addWidget(m_periods);
    choices->addStretch(1);
    choices->addWidget(m_days);
    layout->addLayout(choices);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    m_table = new QTableView(splitter);
    m_table->setObjectName(QStringLiteral("summaryTable"));
    m_table->setModel(m_model);
    m_table->setItemDelegate(new TotalInBold(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    // Lines as close as the log's list has them, so that more of them show.
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_table->horizontalHeader()->setSectionResizeMode(SummaryModel::Period, QHeaderView::Stretch);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_chartView = new QChartView(splitter);
    m_chartView->setObjectName(QStringLiteral("summaryChart"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    // The window watches the chart view's resizes in eventFilter, so the chart can be laid out
    // anew when the space it has changes.
    m_chartView->installEventFilter(this);
    // Together with uncollapsible children, this minimum keeps the splitter from squeezing the
    // chart below a size it can be drawn in. The table and chart share any further height 2 to 3.
    m_chartView->setMinimumSize(DesignMetrics::scaled(scale, designChartWidth),
                                DesignMetrics::scaled(scale, designChartHeight));
    splitter->addWidget(m_table);
    splitter->addWidget(m_chartView);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("summaryNote"));
    m_note->setWordWrap(true);
    layout->addWidget(m_note);

    auto* buttons = new QHBoxLayout;
    m_saveChart = new QPushButton(tr("Save &Chart..."), this);
    m_saveChart->setObjectName(QStringLiteral("saveChartButton"));
    Hints::set(m_saveChart, tr("Save Chart|Saves the chart as a PNG or SVG picture"));
    m_export = new QPushButton(tr("&Export..."), this);
    m_export->setObjectName(QStringLiteral("exportButton"));
    Hints::set(m_export, tr("Export|Writes the table as a file that a spreadsheet opens"));
    m_print = new QPushButton(tr("&Print"), this);
    m_print->setObjectName(QStringLiteral("printButton"));
    // The Print button opens a menu. Each action in it is connected to a member of this window
    // that takes no arguments.
    auto* printMenu = new QMenu(m_print);
    const auto addPrintAction = [&](const QString& caption, const char* name,
                                    void (SummaryWindow::*request)()) {
        QAction* action = printMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, request);
    };
    addPrintAction(tr("&Print..."), "printSummary", &SummaryWindow::printRequested);
    addPrintAction(tr("Print Pre&view..."), "previewSummary", &SummaryWindow::previewRequested);
    addPrintAction(tr("Save as P&DF..."), "pdfSummary", &SummaryWindow::pdfRequested);
    m_print->setMenu(printMenu);
    auto* helpButton = new QPushButton(tr("&Help"), this);
    auto* closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    buttons->addWidget(m_saveChart);
    buttons->addWidget(m_export);
    buttons->addWidget(m_print);
    buttons->addStretch(1);
    buttons->addWidget(helpButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    // The chart's save throws when the file cannot be written. Saving and exporting are therefore
    // run through runReported with the window's prompts.
    connect(m_saveChart, &QPushButton::clicked, this,
            [this] { runReported(m_prompts, [this] { saveChart(); }); });
    connect(m_export, &QPushButton::clicked, this,
            [this] { runReported(m_prompts, [this] { exportTable(); }); });
    connect(helpButton, &QPushButton::clicked, this,
            [this] { HelpWindow::open(this, HelpTopics::context(HelpTopic::Summary)); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void SummaryWindow::setFilter(const RowFilter& filter) {
    m_summary->setFilter(filter);
}

void SummaryWindow::showSummary() {
    m_model->setLines(m_summary->lines(), m_summary->decimalPlaces());
    // The Period column is set to stretch again after the columns are fitted to their contents, so
    // it takes the width that is left.
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setSectionResizeMode(SummaryModel::Period, QHeaderView::Stretch);
    showChart();
    m_days->setText(daysText());
    const QString note = noteText();
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
    // With no lines, there is nothing to save, export or print, so the three buttons are disabled.
    const bool any = !m_model->lines().isEmpty();
    m_saveChart->setEnabled(any);
    m_export->setEnabled(any);
    m_print->setEnabled(any);
}

// Builds a fresh chart from the model's lines in the given colours and the window's font. The
// screen, files and paper each get one of their own.
SummaryChart SummaryWindow::chartIn(const QPalette& colours) const {
    return SummaryChart(m_model->lines(), m_settings, colours, font());
}

void SummaryWindow::showChart() {
    const SummaryChart chart = chartIn(palette());
    const QSizeF size = m_chartView->size();
    // The fit is kept so that eventFilter can tell whether a resize changes what the chart shows.
    m_chartFit = chart.fitFor(size);
    QChart* old = m_chartView->chart();
    m_chartView->setChart(chart.make(size));
    delete old; // the view lets go of its old chart, and does not delete it
}

bool SummaryWindow::eventFilter(QObject* watched, QEvent* event) {
    // Larger or smaller, the chart shows as many names and figures as fit.
    if (watched == m_chartView && event->type() == QEvent::Resize &&
        chartIn(palette()).fitFor(m_chartView->size()) != m_chartFit)
        showChart();
    return QWidget::eventFilter(watched, event);
}

QString SummaryWindow::daysText() const {
    const RowFilter& filter = m_summary->filter();
    // simplified trims the search words and turns each run of spaces into one, so "  Acme   Ltd "
    // reads "Acme Ltd", and words of spaces alone count as none.
    const QString words = filter.text.simplified();
    if (words.isEmpty())
        return rangeText(filter.dates);
    // The words the list is searched for, then its days: "Acme, 01/11/2026 to 30/11/2026".
    if (filter.dates.isAll())
        return tr("%1, all days").arg(words);
    return tr("%1, %2").arg(words, rangeText(filter.dates));
}

// A range with neither end reads "All days". A missing last day gives "From ...", and a missing
// first day gives "Up to ...". Dates use the regional short pattern.
QString SummaryWindow::rangeText(const DateRange& range) const {
    const auto date = [this](QDate day) {
        return m_settings.locale.toString(day, m_settings.shortDatePattern);
    };
    if (range.isAll())
        return tr("All days");
    if (range.last.isNull())
        return tr("From %1").arg(date(range.first));
    if (range.first.isNull())
        return tr("Up to %1").arg(date(range.last));
    return tr("%1 to %2").arg(date(range.first), date(range.last));
}

QString SummaryWindow::noteText() const {
    // A problem the summary reports takes the note's place, ahead of every other note.
    if (!m_summary->problem().isEmpty())
        return m_summary->problem();
    const QList<SummaryLine>& lines = m_model->lines();
    // An empty table is explained by an empty log or by a filter that leaves no events.
    if (lines.isEmpty())
        return m_document.rows().isEmpty() ? tr("The log holds no events.")
                                           : tr("No events fall on the days chosen.");
    QStringList notes;
    // Only Period lines are counted, so the undated line and the total do not count toward the
    // chart's limit of periodsDrawn.
    const auto periods = std::count_if(lines.begin(), lines.end(), [](const SummaryLine& line) {
        return line.kind == SummaryLine::Kind::Period;
    });
    for (const SummaryLine& line : lines) {
        if (line.kind == SummaryLine::Kind::Undated)
            notes << (line.events == 1
                          ? tr("1 event whose date does not read is counted as Undated, and "
                               "left out of the chart.")
                          : tr("%1 events whose dates do not read are counted as Undated, and "
                               "left out of the chart.")
                                .arg(line.events));
        // The limit's note and the note on unreadable times and costs come from the total line, so
        // each appears once. The notes are joined into one paragraph in the order of the lines.
        if (line.kind == SummaryLine::Kind::Total && periods > SummaryChart::periodsDrawn)
            notes << tr("The chart shows the latest %1 periods of %2; group by a longer period to "
                        "see them all.")
                         .arg(SummaryChart::periodsDrawn)
                         .arg(periods);
        if (line.kind == SummaryLine::Kind::Total && line.unreadable > 0)
            notes << (line.unreadable == 1
                          ? tr("1 event whose time or cost does not read counts them as 0.")
                          : tr("%1 events whose times or costs do not read count them as 0.")
                                .arg(line.unreadable));
    }
    return notes.join(u' ');
}

QString SummaryWindow::heading() const {
    // The combo box's current text names the period, as in "Summary by Month".
    return tr("Summary by %1").arg(m_periods->currentText());
}

QString SummaryWindow::jobTitle() const {
    return tr("%1 - Summary").arg(ReportBuilder::jobTitle(m_document.path()));
}

// The name is the log's name, then " Summary", then the suffix. It goes in the documents folder
// for a log never saved, and beside the log's file otherwise.
QString SummaryWindow::proposedFileName(const QString& suffix) const {
    const QString name =
        tr("%1 Summary").arg(ReportBuilder::logName(m_document.path())) + u'.' + suffix;
    if (m_document.isUntitled())
        return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(name);
    return QFileInfo(m_document.path()).dir().filePath(name);
}

std::unique_ptr<QTextDocument> SummaryWindow::printable(TDateTime today) const {
    SummaryReportContent content;
    content.heading = heading();
    content.fileName = m_document.path();
    content.days = daysText();
    content.today = today;
    content.lines = m_model->lines();
    content.decimals = m_model->decimalPlaces();
    // The chart on paper is drawn in the white palette. With no periods, it stays a null image,
    // and the report leaves it out.
    const SummaryChart chart = chartIn(paperPalette(palette()));
    if (!chart.isEmpty())
        content.chart = chart.image(printedChartSize, printedChartScale);
    return SummaryReport(m_settings).build(content);
}

QString SummaryWindow::chooseOutput(const QString& title, const QString& filter,
                                    const QString& suffix) {
    FileDialogSetup setup;
    setup.title = title;
    const QFileInfo proposed(proposedFileName(suffix));
    setup.directory = proposed.absolutePath();
    setup.fileName = proposed.fileName();
    setup.filter = filter;
    setup.defaultSuffix = suffix;
    setup.forSaving = true;
    setup.helpContext = HelpTopics::context(HelpTopic::Summary);
    // An empty name means the dialog was cancelled. A chosen name is checked against the document
    // by refuseAsOutput before the user is asked about overwriting. Declining gives an empty name
    // too, so every caller stops on empty.
    const QString name = m_prompts.chooseFile(setup);
    if (name.isEmpty())
        return {};
    m_document.refuseAsOutput(name);
    return m_prompts.mayOverwrite(name) ? name : QString();
}

void SummaryWindow::saveChart() {
    const QString name =
        chooseOutput(tr("Save Chart"), tr("PNG Picture (*.png)|*.png|SVG Picture (*.svg)|*.svg"),
                     QStringLiteral("png"));
    if (name.isEmpty())
        return;
    WaitCursor wait;
    // The saved chart is drawn at the view's current size, in the screen's palette, unlike the
    // chart on paper.
    chartIn(palette()).save(name, m_chartView->size(), heading());
}

void SummaryWindow::exportTable() {
    const QString name = chooseOutput(tr("Export Summary"), StringTable::exportFilter(),
                                      StringTable::exportExtension);
    if (name.isEmpty())
        return;
    WaitCursor wait;
    // The table is exported with money written in fixed form, under the headings meant for files.
    LogExporter::tableToFile(name, SummaryModel::fileHeadings(),
                             m_model->texts(SummaryModel::Money::Fixed));
}

void SummaryWindow::keepSettings() {
    // Stores the placement and the period chosen, for the window's next opening.
    runReported(m_prompts, [this] {
        SettingsStore::writeSummary(
            {WindowPlacing::of(*this), SummaryPeriod(m_periods->currentData().toInt())});
    });
}

void SummaryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The summary follows changes to the log only while the window is shown, and stops again in
    // hideEvent.
    m_summary->setFollowing(true);
}

void SummaryWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_summary->setFollowing(false);
    // Hiding keeps the settings, closing included.
    keepSettings();
}

void SummaryWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The chart takes its colours from the palette, so a new desktop theme draws it afresh.
    if (event->type() == QEvent::PaletteChange && m_chartView)
        showChart();
}
