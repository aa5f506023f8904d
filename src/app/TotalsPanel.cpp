#include "app/TotalsPanel.h"

#include "controls/DesignMetrics.h"
#include "core/Errors.h"
#include "core/LogDocument.h"
#include "core/ShownRowsModel.h"
#include "core/TotalsTexts.h"

#include <QLabel>
#include <QStatusBar>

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
    refresh();
}

void TotalsPanel::refresh() {
    // Both texts are worked out before either shows: a total too large for a money value is
    // reported, and the panels keep the last totals they could show.
    try {
        const LogDocument::Totals totals = m_document.totals();
        const QString time = TotalsTexts::time(totals, m_settings);
        const QString cost = TotalsTexts::cost(totals, m_document.decimalPlaces(), m_settings);
        const bool filtered = m_shown.isFiltered();
        QString shownTotals;
        if (filtered) {
            const LogDocument::Totals shown = m_shown.shownTotals();
            shownTotals =
                tr("Rows shown: %1  %2")
                    .arg(TotalsTexts::time(shown, m_settings),
                         TotalsTexts::cost(shown, m_document.decimalPlaces(), m_settings));
        }
        m_time->setText(time);
        m_cost->setText(cost);
        m_shownTotals->setText(shownTotals);
        m_shownTotals->setVisible(filtered);
        m_wholeLog->setVisible(filtered);
    } catch (...) {
        if (const auto message = currentExceptionMessage())
            m_reportError(*message);
    }
}
