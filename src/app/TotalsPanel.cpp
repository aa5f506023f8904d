/*
 * Shows the log's total time and cost as permanent widgets on the status bar. A "Rows shown"
 * figure and a "Whole log:" caption appear only while the list is filtered. refresh recomputes
 * every figure whenever the document's model inserts, removes, changes or resets rows, or the
 * shown rows change. A total whose text throws shows the exception's message in its label instead.
 * Only the first failure after a good refresh is passed to the reportError callback.
 */
#include "app/TotalsPanel.h"

#include "controls/DesignMetrics.h"
#include "core/Errors.h"
#include "core/LogDocument.h"
#include "core/ShownRowsModel.h"
#include "core/TotalsTexts.h"

#include <QLabel>
#include <QStatusBar>

// The panel is a child of the status bar, as are its labels, so all of them go when the bar does.
TotalsPanel::TotalsPanel(const LogDocument& document, const ShownRowsModel& shown,
                         const FormatSettings& settings, QStatusBar& bar, double scale,
                         std::function<void(const QString&)> reportError)
    : QObject(&bar), m_document(document), m_shown(shown), m_settings(settings),
      m_reportError(std::move(reportError)) {
    m_shownTotals = new QLabel(&bar);
    m_shownTotals->setObjectName(QStringLiteral("shownTotalsLabel"));
    m_wholeLog = new QLabel(tr("Whole log:"), &bar);
    m_wholeLog->setObjectName(QStringLiteral("wholeLogLabel"));
    m_wholeLog->setFrameShape(QFrame::NoFrame);
    m_time = new QLabel(&bar);
    m_time->setObjectName(QStringLiteral("totalTimeLabel"));
    m_time->setAlignment(Qt::AlignCenter);
    m_time->setMinimumWidth(DesignMetrics::scaled(scale, 65));
    m_cost = new QLabel(&bar);
    m_cost->setObjectName(QStringLiteral("totalCostLabel"));
    m_cost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cost->setMinimumWidth(DesignMetrics::scaled(scale, 105));
    auto* empty = new QLabel(&bar);
    empty->setFixedWidth(DesignMetrics::scaled(scale, 50));
    empty->setFrameShape(QFrame::NoFrame);
    // Permanent widgets sit at the bar's right in the order added: shown totals, caption, time,
    // cost, then a blank spacer 50 design pixels wide.
    bar.addPermanentWidget(m_shownTotals);
    bar.addPermanentWidget(m_wholeLog);
    bar.addPermanentWidget(m_time);
    bar.addPermanentWidget(m_cost);
    bar.addPermanentWidget(empty);

    const EventLogModel& model = document.model();
    connect(&model, &QAbstractItemModel::rowsInserted, this, &TotalsPanel::refresh);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, &TotalsPanel::refresh);
    connect(&model, &QAbstractItemModel::dataChanged, this, &TotalsPanel::refresh);
    connect(&model, &QAbstractItemModel::modelReset, this, &TotalsPanel::refresh);
    connect(&shown, &ShownRowsModel::shownRowsChanged, this, &TotalsPanel::refresh);
    // Fills the labels once now, before any change arrives.
    refresh();
}

void TotalsPanel::refresh() {
    // A total that cannot be shown says so in its place, in the words the command line uses for
    // the same log: never a figure it did not add up, such as the zero of an empty log.
    const int decimals = m_document.decimalPlaces();
    // Holds the first failure message of this refresh; showTotal leaves it alone once it is set.
    QString failure;
    const LogDocument::Totals totals = m_document.totals();
    // Each total is tried on its own. If the time text throws, its label shows the message, the
    // cost is still formed, and failure keeps the time's message.
    showTotal(
        *m_time, [&] { return TotalsTexts::time(totals, m_settings); }, failure);
    showTotal(
        *m_cost, [&] { return TotalsTexts::cost(totals, decimals, m_settings); }, failure);
    const bool filtered = m_shown.isFiltered();
    if (filtered) {
        showTotal(
            *m_shownTotals,
            [&] {
                const LogDocument::Totals shown = m_shown.shownTotals();
                return tr("Rows shown: %1  %2")
                    .arg(TotalsTexts::time(shown, m_settings),
                         TotalsTexts::cost(shown, decimals, m_settings));
            },
            failure);
    }
    // While hidden, the shown-rows label keeps its last text; it is only refreshed while the list
    // is filtered.
    m_shownTotals->setVisible(filtered);
    m_wholeLog->setVisible(filtered);
    // Told once when the totals cannot be shown, not again at every change while they cannot.
    if (!failure.isEmpty() && !m_failing)
        m_reportError(failure);
    m_failing = !failure.isEmpty();
}

// Any exception from text is caught. The label shows the message, its tooltip shows the message
// with a full stop, and a later success clears that tooltip.
void TotalsPanel::showTotal(QLabel& label, const std::function<QString()>& text, QString& failure) {
    try {
        label.setText(text());
        label.setToolTip({});
    } catch (...) {
        const QString message = currentExceptionMessage().value_or(QString());
        label.setText(message);
        label.setToolTip(withFullStop(message)); // the whole of it, where the panel cuts it
        if (failure.isEmpty())
            failure = message;
    }
}
