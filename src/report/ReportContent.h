#pragma once

#include "core/EventLogModel.h"
#include "core/EventRow.h"
#include "core/TDateTime.h"

#include <QString>

class LogDocument;

/// What the printed report shows, gathered by its owner at the moment of printing. The totals
/// are taken as the status bar shows them, so the report never disagrees with the window.
struct ReportContent {
    EventRows rows;
    QString totalTimeText;  // the total-time text exactly as the status bar shows it
    double totalCost = 0.0; // the sum of the rows' cost texts read as numbers
    QString userName;       // as stored; a name of spaces only leaves its line blank
    QString fileName;       // the log's file as held; empty or "Untitled" for a log never saved
    TDateTime today = 0.0;
    int decimals = 2;

    /// The report of `document` as it stands, with its totals as the status bar shows them.
    static ReportContent of(const LogDocument& document, const QString& userName, TDateTime today);
    /// The report of some of the rows of `document` only: `rows`, whose totals are `totals`.
    static ReportContent ofRows(const LogDocument& document, EventRows rows,
                                const EventLogModel::Totals& totals, const QString& userName,
                                TDateTime today);
};
