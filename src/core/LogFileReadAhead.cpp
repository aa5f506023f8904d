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
    : m_path(path), m_decimals(decimals), m_stamp(FileStamp::of(path)) {
    std::promise<LogFileContent> content;
    m_content = content.get_future();
    m_reader = std::thread([this, settings, content = std::move(content)]() mutable {
        try {
            content.set_value(LogFile::readFile(m_path, settings, m_decimals, &m_progress));
        } catch (...) {
            content.set_exception(std::current_exception());
        }
    });
}

LogFileReadAhead::~LogFileReadAhead() {
    m_progress.cancel(); // the reading stops at its next look, within moments
    m_reader.join();
}

bool LogFileReadAhead::reads(const QString& path, int decimals) const {
    return m_content.valid() && decimals == m_decimals && FilePaths::isSameFile(path, m_path);
}

bool LogFileReadAhead::isDone() const {
    return m_content.valid() &&
           m_content.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

LogFileContent LogFileReadAhead::take(TaskProgress& progress) {
    progress.beginPhase(0.0, 1.0, progressSteps);
    qint64 told = 0;
    while (m_content.wait_for(progressInterval) != std::future_status::ready) {
        const qint64 done = qint64(m_progress.fraction() * progressSteps);
        progress.advance(done - told);
        told = done;
    }
    progress.advance(progressSteps - told);
    return m_content.get();
}
