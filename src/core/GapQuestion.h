#pragma once

#include "core/FormatSettings.h"
#include "core/GapOutcome.h"
#include "core/TimingGap.h"

#include <QString>
#include <QStringList>

/// The words of the question the program asks after a gap in timing, and its answers.
namespace GapQuestion {

/// "The computer was not running from 12:10 to 13:40 while you were timing.", with the dates
/// when the gap spans midnight.
QString text(const TimingGap& gap, const FormatSettings& settings);

/// The answers in the order of GapOutcome::Choice; the first is the one that changes nothing.
QStringList answers(const TimingGap& gap, const FormatSettings& settings);

/// The choice the answer at `index` stands for; anything else keeps the time.
GapOutcome::Choice choiceOf(int index);

} // namespace GapQuestion
