#pragma once

#include "core/FormatSettings.h"
#include "core/InterruptedWrites.h"
#include "core/RecoveryJournal.h"
#include "core/RecoveryRecords.h"

#include <QStringList>

#include <vector>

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

/// "The unsaved changes to week.dat were cut short ...", told once they are restored.
QString cutShortText(const UnsavedLogRecord& record);

/// The answers to the one question about the work of several runs, in the order of the answers.
enum class SeveralChoice { OneByOne, DiscardAll, Later };
/// The most pieces of work the question lists; "and 12 more" stands for the rest.
constexpr int maximumListed = 10;
/// "3 runs of Tarnby ended without closing and left this work behind: ...", a line for each
/// event and each log's changes.
QString severalLeftoversText(const std::vector<LeftoverJournal>& leftovers, TDateTime today,
                             const FormatSettings& settings);
/// One by One, Discard All, Later: Later, which changes nothing, is also Escape's answer.
QStringList severalLeftoversAnswers();

/// The files set aside, as one message: "Tarnby could not read some of what it keeps ...", a
/// line for each file, or for the first setAsideShown of many, then the whole list as details.
struct SetAsideMessage {
    QString text;
    QString details;
};
inline constexpr qsizetype setAsideShown = 8;
SetAsideMessage setAsideText(const QList<SetAsideFile>& files);

/// "Tarnby ended while it was writing "/home/ann/work.dat" (12/03/2004 10:15:00), so the file may
/// be incomplete. What it held before is kept in ...", ending in the question whether to put the
/// copy back; or, when the copy is no longer whole, the message saying so.
QString interruptedWriteText(const InterruptedWrite& write, const FormatSettings& settings);
/// "The copy in ... may be the only whole copy of ... Delete it?", asked before it goes.
QString deleteKeptCopyText(const InterruptedWrite& write);
/// What the command line says of it: the same, and where to put the copy back.
QString interruptedWriteNote(const InterruptedWrite& write, const FormatSettings& settings);

} // namespace RecoveryQuestion
