#pragma once

#include <QString>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

/// An error that ends the command it happens in; the general error report shows its message.
class TarnbyError : public std::runtime_error {
public:
    explicit TarnbyError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

/// The data-file reader's own error: the file is not one of ours.
class NotALogFileError : public TarnbyError {
public:
    using TarnbyError::TarnbyError;
};

/// Unwinds a command the user cancelled. It is caught at the command boundary and never shown.
class SilentAbort {};

/// The text of an error as the error report shows it: a full stop is added when the last
/// character has a higher code than the full stop itself (a letter or a digit, for instance).
QString withFullStop(const QString& text);

/// The one mapping from an exception to the text the error report shows. Call it only inside a
/// catch block: it looks at the exception being handled. Nothing for a SilentAbort, which is
/// never shown.
std::optional<QString> currentExceptionMessage();
/// Runs a command's work and turns running out of memory into an error that names the command,
/// such as StringTable::notEnoughMemoryToOpen() with the file name filled in, instead of the bare
/// "std::bad_alloc". The message is built before the work starts, so reporting it needs no
/// memory that the work might have used up; by the time it is thrown the work's memory is free.
template <typename Work> decltype(auto) reportingLackOfMemory(const QString& message, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const std::bad_alloc&) {
        throw TarnbyError(message);
    }
}
