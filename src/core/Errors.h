#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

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
class ECockup : public TarnbyError {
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
