/*
 * Merges ascending row positions into runs, for example {3,4,5,9} into {3,3} and {9,1}.
 */
#include "core/RowRuns.h"

QList<RowRun> rowRunsOf(const QList<int>& ascendingRows) {
    QList<RowRun> runs;
    for (const int row : ascendingRows) {
        // A row lengthens the last run only when it directly follows that run's end.
        if (!runs.isEmpty() && runs.last().first + runs.last().count == row)
            ++runs.last().count;
        else
            runs.append({row, 1});
    }
    return runs;
}
