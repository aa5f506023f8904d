#pragma once

#include "core/FormatSettings.h"
#include "core/RecoveryRecords.h"

#include <QStringList>

/// The words of the questions the program asks at start about what a run that ended without
/// closing left behind, and their answers.
namespace RecoveryQuestion {

/// The answers to the question about an event that was being timed, in the order of the answers.
enum class EventChoice { LogIt, Resume, Discard };

/// "An event was still being timed when Tarnby last ended. ..." with its start, the moment it
/// was last seen running, and its rate in the currency format at `decimals` places.
QString runningEventText(const RunningEventRecord& record, int decimals,
                         const FormatSettings& settings);
/// Log It, Resume, Discard: each changes something, so none is the answer of Escape.
QStringList runningEventAnswers();

/// "Restore unsaved changes to week.dat from 10:15:00?": the time alone reads best for changes
/// kept `today` (a day number), the date with the time otherwise.
QString unsavedLogText(const UnsavedLogRecord& record, TDateTime today,
                       const FormatSettings& settings);

} // namespace RecoveryQuestion
