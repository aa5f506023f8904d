#pragma once

#include "core/Currency.h"
#include "core/FormatSettings.h"

#include <QString>

/// The one rule for reading an hourly rate that a user typed: in the rate box at Start, in the
/// Edit Event dialog and as the default rate in Preferences.
namespace HourlyRate {

/// The rate `text` stands for, as a number in the user's format; a blank text is no rate (0).
/// Throws TarnbyError, naming the text, when it is not a number (such as "$45"): a rate that
/// does not read must never become 0 unseen. Also when the number is beyond the range of a money
/// value, however many digits it has. A negative rate reads; where it is used decides about it.
Currency fromText(const QString& text, const FormatSettings& settings);

} // namespace HourlyRate
