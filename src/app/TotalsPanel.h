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
/// totals of the rows shown stand beside them, each labelled. A total that cannot be shown (an
/// amount too large to add) says why in its panel instead.
class TotalsPanel : public QObject {
    Q_OBJECT
public:
    /// `reportError` tells the user once when the totals turn into ones that cannot be shown.
    TotalsPanel(const LogDocument& document, const ShownRowsModel& shown,
                const FormatSettings& settings, QStatusBar& bar, double scale,
                std::function<void(const QString&)> reportError);

    void refresh();

private:
    /// Shows `text` in `label`, or the error that working it out threw, which `failure` keeps
    /// when it holds none yet.
    static void showTotal(QLabel& label, const std::function<QString()>& text, QString& failure);

    const LogDocument& m_document;
    const ShownRowsModel& m_shown;
    const FormatSettings m_settings;
    std::function<void(const QString&)> m_reportError;
    QLabel* m_shownTotals = nullptr;
    QLabel* m_wholeLog = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_cost = nullptr;
    bool m_failing = false;
};
