#pragma once

#include "core/FormatSettings.h"

#include <QObject>

#include <functional>

class LogDocument;
class QLabel;
class QStatusBar;
class ShownRowsModel;

/// The total time and total cost of the log in the status bar. They follow the log's model:
/// every change of rows, and every re-formatting, shows at once. While a filter is on, the
/// totals of the rows shown stand beside them, each labelled.
class TotalsPanel : public QObject {
    Q_OBJECT
public:
    /// `reportError` tells the user of totals too large to show; the panels then keep the last
    /// totals they could show.
    TotalsPanel(const LogDocument& document, const ShownRowsModel& shown,
                const FormatSettings& settings, QStatusBar& bar, double scale,
                std::function<void(const QString&)> reportError);

    void refresh();

private:
    const LogDocument& m_document;
    const ShownRowsModel& m_shown;
    const FormatSettings m_settings;
    std::function<void(const QString&)> m_reportError;
    QLabel* m_shownTotals = nullptr;
    QLabel* m_wholeLog = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_cost = nullptr;
};
