#include "core/RecoveryQuestion.h"

#include "core/StringTable.h"
#include "core/TextFormats.h"

#include <QFileInfo>

#include <cmath>

namespace {

QString momentText(TDateTime moment, const FormatSettings& settings) {
    return TextFormats::formatShortDate(moment, settings) + u' ' +
           TextFormats::formatLongTime(moment, settings);
}

} // namespace

QString RecoveryQuestion::runningEventText(const RunningEventRecord& record, int decimals,
                                           const FormatSettings& settings) {
    return StringTable::recoveredEventQuestion().arg(
        momentText(record.start, settings), momentText(record.lastSeen, settings),
        TextFormats::formatCurrency(record.hourlyRate, decimals, settings));
}

QStringList RecoveryQuestion::runningEventAnswers() {
    return {StringTable::logItCaption(), StringTable::resumeCaption(),
            StringTable::discardCaption()};
}

QString RecoveryQuestion::unsavedLogText(const UnsavedLogRecord& record, TDateTime today,
                                         const FormatSettings& settings) {
    const QString name =
        record.fileName.isEmpty() ? StringTable::untitled() : QFileInfo(record.fileName).fileName();
    const bool sameDay = std::floor(record.writtenAt) == std::floor(today);
    const QString when = sameDay ? TextFormats::formatLongTime(record.writtenAt, settings)
                                 : momentText(record.writtenAt, settings);
    return StringTable::restoreChangesQuestion().arg(name, when);
}
