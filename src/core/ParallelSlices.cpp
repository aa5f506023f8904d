#include "core/ParallelSlices.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

qsizetype coreCount() {
    return std::max<qsizetype>(std::thread::hardware_concurrency(), 1);
}

void forEachSlice(qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work,
                  qsizetype minimumSlice) {
    const qsizetype slices =
        std::clamp<qsizetype>(count / std::max<qsizetype>(minimumSlice, 1), 1, coreCount());
    if (slices == 1) {
        work(0, count);
        return;
    }
    const auto boundary = [&](qsizetype slice) { return count * slice / slices; };
    std::vector<std::exception_ptr> failures(slices);
    std::vector<std::thread> threads;
    threads.reserve(slices - 1);
    const auto runSlice = [&](qsizetype slice) {
        try {
            work(boundary(slice), boundary(slice + 1));
        } catch (...) {
            failures[slice] = std::current_exception();
        }
    };
    try {
        for (qsizetype slice = 1; slice < slices; ++slice)
            threads.emplace_back(runSlice, slice);
    } catch (...) {
        // No thread to be had: the caller does the slices that have none.
        for (qsizetype slice = qsizetype(threads.size()) + 1; slice < slices; ++slice)
            runSlice(slice);
    }
    runSlice(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}
