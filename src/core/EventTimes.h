#pragma once

#include "core/TDateTime.h"

/// Times of an event that is known by its times of day alone (the Edit Event dialog's fields, a
/// row of the log).
namespace EventTimes {

/// The end of such an event as a moment after its start: an end earlier in the day than the
/// start lies on the next day, so 23:00:00 to 01:00:00 lasts two hours. Equal times make an
/// empty span. Both arguments are times of day (fractions of a day).
TDateTime endAfterStart(TDateTime startOfDay, TDateTime endOfDay);

/// An event that runs past midnight for longer than this (half a day) is more likely an end typed
/// before the start by mistake: it is logged only when the user confirms it.
inline constexpr TDateTime longOvernightDays = 0.5;

/// Whether a timed event may be given up (Cancel in its dialog) without a question: one of a
/// minute or less is more likely a Start pressed by mistake than work; anything longer is work
/// that one key must not lose.
bool mayDiscardUnasked(TDateTime start, TDateTime end);

} // namespace EventTimes
