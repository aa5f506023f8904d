#pragma once

#include <QtGlobal>

#include <optional>

/// How long the user has given the computer no keyboard or mouse input, as the desktop tells it.
class IdleSource {
public:
    virtual ~IdleSource() = default;
    /// The milliseconds since the last input, or nothing when the desktop does not say.
    virtual std::optional<qint64> idleMs() = 0;
};
