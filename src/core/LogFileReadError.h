#pragma once

#include "core/Errors.h"
#include "core/EventRow.h"

#include <QString>
#include <optional>

/// Reading a data file failed after the file had been found to be one of ours, so the log has
/// already been reset. Carries what the log and the rate box hold at the point of failure, so the
/// caller can show exactly that before the error is reported.
class LogFileReadError : public TarnbyError {
public:
    LogFileReadError(const QString& message, std::optional<QString> rateText, EventRows rows)
        : TarnbyError(message), m_rateText(std::move(rateText)), m_rows(std::move(rows)) {}

    /// The rate line, or nothing when the file ended before it: the rate box then keeps the text
    /// the reset gave it.
    const std::optional<QString>& rateText() const noexcept { return m_rateText; }
    /// The rows the log holds: those read before the failure.
    const EventRows& rows() const noexcept { return m_rows; }

private:
    std::optional<QString> m_rateText;
    EventRows m_rows;
};
