/*
 * Builds the gap question and its three answers from the string table, showing times without
 * seconds and adding short dates when the gap crosses midnight; choiceOf maps an answer's position
 * back to a choice.
 */
#include "core/GapQuestion.h"

#include "core/StringTable.h"
#include "core/TextFormats.h"

#include <cmath>

namespace GapQuestion {

QString text(const TimingGap& gap, const FormatSettings& settings) {
    const auto time = [&](TDateTime moment) {
        return TextFormats::formatTimeWithoutSeconds(moment, settings);
    };
    const QString& question = gap.away ? StringTable::awayQuestion() : StringTable::gapQuestion();
    // The whole part of a TDateTime is its day, so equal floors put both moments on one day: 2.4
    // and 2.9 share day 2, while 2.9 and 3.1 do not.
    if (std::floor(gap.lastSeen) == std::floor(gap.seenAgain))
        return question.arg(time(gap.lastSeen), time(gap.seenAgain));
    // Asleep overnight: the times alone would read as one afternoon.
    const auto moment = [&](TDateTime value) {
        return TextFormats::formatShortDate(value, settings) + u' ' + time(value);
    };
    return question.arg(moment(gap.lastSeen), moment(gap.seenAgain));
}

QStringList answers(const TimingGap& gap, const FormatSettings& settings) {
    // Both ending answers name the last-seen time, which is where the event would end.
    const QString end = TextFormats::formatTimeWithoutSeconds(gap.lastSeen, settings);
    return {StringTable::gapKeepTheTime(), StringTable::gapEndAtLastSeen().arg(end),
            StringTable::gapEndAndStartAnew().arg(end)};
}

GapOutcome::Choice choiceOf(int index) {
    switch (index) {
    case 1:
        return GapOutcome::Choice::EndAtLastSeen;
    case 2:
        return GapOutcome::Choice::EndAndStartAnew;
    default:
        return GapOutcome::Choice::KeepTheTime;
    }
}

} // namespace GapQuestion
