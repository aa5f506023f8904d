/*
 * Starts LogFile::readFile on a background task as soon as it is built, the file's stamp taken
 * just before, and later hands the task's result to a caller who waits on it while passing on how
 * far the reading has come.
 */
#include "core/LogFileReadAhead.h"

#include "core/FilePaths.h"
#include "core/LogFile.h"

#include <chrono>

namespace {

// How often the progress of the reading is passed on while it is waited for.
constexpr std::chrono::milliseconds progressInterval{20};
constexpr qint64 progressSteps = 1000;

} // namespace

LogFileReadAhead::LogFileReadAhead(const QString& path, const FormatSettings& settings,
                                   int decimals)
    : m_path(path), m_decimals(decimals), m_stamp(FileStamp::of(path)),
      m_reading(
          BackgroundTask<LogFileContent>::run([path, settings, decimals](TaskProgress& progress) {
              return LogFile::readFile(path, settings, decimals, &progress);
          })) {}

bool LogFileReadAhead::reads(const QString& path, int decimals) const {
    return m_reading.isValid() && decimals == m_decimals && FilePaths::isSameFile(path, m_path);
}

LogFileContent LogFileReadAhead::take(TaskProgress& progress) {
    progress.beginPhase(0.0, 1.0, progressSteps);
    qint64 told = 0;
    // Each wait of up to 20 ms turns the task's fraction into whole steps out of 1000 and tells
    // only the steps not yet told; once the task ends, the rest up to 1000 is told, so the phase
    // always ends full.
    while (!m_reading.waitFor(progressInterval)) {
        const qint64 done = qint64(m_reading.progress().fraction() * progressSteps);
        progress.advance(done - told);
        told = done;
    }
    progress.advance(progressSteps - told);
    return m_reading.take();
}
