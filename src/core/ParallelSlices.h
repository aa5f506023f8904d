#pragma once

#include <QtGlobal>

#include <functional>

/// The cores there are to share work among: at least one, even when the system cannot tell.
qsizetype coreCount();

/// Runs `work(begin, end)` over slices of [0, count) at once on the machine's cores: the calling
/// thread and background threads (startInBackground) take the slices as they come, and this
/// returns when every slice is done. A slice holds at least `minimumSlice` items: work on a few
/// rows is not worth a thread and runs on the caller alone. An exception thrown by any slice is
/// thrown on from here once all have ended. The slices must touch nothing in common.
void forEachSlice(qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work,
                  qsizetype minimumSlice = 20'000);
