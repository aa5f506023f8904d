#pragma once

#include <QList>

/// Neighbouring rows of the log, from `first` on.
struct RowRun {
    int first = 0;
    int count = 0;
    friend bool operator==(const RowRun&, const RowRun&) = default;
};

/// The runs of neighbours among row positions given in ascending order, so that a change to
/// many rows is made run by run, not row by row.
QList<RowRun> rowRunsOf(const QList<int>& ascendingRows);
