/*
 * Builds the words of the start-up questions about what ended runs left behind, filling
 * StringTable templates with `arg`. Each function is stateless: it turns records taken from
 * leftover journals, or an interrupted write, into text using the user's FormatSettings. The
 * answer lists are separate from the texts, and their order is meant to match the header's choice
 * enums. The several-leftovers and set-aside texts cap how many lines they list, so a folder full
 * of damaged journals still makes a box that fits.
 */
#include "core/RecoveryQuestion.h"

#include "core/Errors.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A moment as a short date and a long time, separated by one space.
QString momentText(TDateTime moment, const FormatSettings& settings) {
    return TextFormats::formatShortDate(moment, settings) + u' ' +
           TextFormats::formatLongTime(moment, settings);
}

// An empty file name means the log was never saved, so it shows as untitled. Otherwise only the
// last part of the path shows, not its folders.
QString logName(const UnsavedLogRecord& record) {
    return record.fileName.isEmpty() ? StringTable::untitled()
                                     : QFileInfo(record.fileName).fileName();
}

// The time alone reads best for changes kept today, the date with the time otherwise.
QString whenKept(const UnsavedLogRecord& record, TDateTime today, const FormatSettings& settings) {
    // TDateTime counts days in its whole part, so equal floors mean the same day. For example,
    // 45000.43 and 45000.9 both floor to 45000, so the time alone is shown.
    const bool sameDay = std::floor(record.writtenAt) == std::floor(today);
    return sameDay ? TextFormats::formatLongTime(record.writtenAt, settings)
                   : momentText(record.writtenAt, settings);
}

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// What an unfinished write left: the file, when its write began, and the copy or that it is no
// longer whole.
QString unfinishedWrite(const InterruptedWrite& write, const FormatSettings& settings) {
    // The target, the start of the write and the copy fill the template's arguments in that order,
    // whichever template copyIsWhole() picks.
    const InPlaceRecord& record = write.record();
    return (write.copyIsWhole() ? StringTable::interruptedWrite()
                                : StringTable::interruptedWriteWithoutCopy())
        .arg(nativePath(record.target), momentText(record.started, settings),
             nativePath(record.copy));
}

} // namespace

QString RecoveryQuestion::runningEventText(const RunningEventRecord& record, int decimals,
                                           const FormatSettings& settings) {
    const QString start = momentText(record.start, settings);
    const QString lastSeen = momentText(record.lastSeen, settings);
    const QString rate = TextFormats::formatCurrency(record.hourlyRate, decimals, settings);
    // An absence adds a fourth argument, so a different template is used.
    if (record.awaySince)
        return StringTable::recoveredAwayEventQuestion().arg(
            start, lastSeen, rate, momentText(*record.awaySince, settings));
    return StringTable::recoveredEventQuestion().arg(start, lastSeen, rate);
}

// Keep in the order of EventChoice's enumerators.
QStringList RecoveryQuestion::runningEventAnswers() {
    return {StringTable::logItCaption(), StringTable::resumeCaption(),
            StringTable::discardCaption()};
}

QString RecoveryQuestion::unsavedLogText(const UnsavedLogRecord& record, TDateTime today,
                                         const FormatSettings& settings) {
    return StringTable::restoreChangesQuestion().arg(logName(record),
                                                     whenKept(record, today, settings));
}

QString RecoveryQuestion::cutShortText(const UnsavedLogRecord& record) {
    return withFullStop(StringTable::restoredChangesCutShort().arg(logName(record)));
}

QString RecoveryQuestion::severalLeftoversText(const std::vector<LeftoverJournal>& leftovers,
                                               TDateTime today, const FormatSettings& settings) {
    QStringList work;
    for (const LeftoverJournal& leftover : leftovers) {
        // One journal can give two lines: its changes first, then its event. The list can
        // therefore be longer than the number of runs.
        if (const auto& log = leftover.unsavedLog()) {
            const QString line =
                StringTable::leftoverChanges().arg(logName(*log), whenKept(*log, today, settings));
            work << (log->cutShort ? StringTable::leftoverCutShort().arg(line) : line);
        }
        if (const auto& event = leftover.runningEvent())
            work << (event->awaySince
                         ? StringTable::leftoverAwayEvent().arg(
                               momentText(event->start, settings),
                               momentText(*event->awaySince, settings))
                         : StringTable::leftoverEvent().arg(momentText(event->start, settings),
                                                            momentText(event->lastSeen, settings)));
    }
    // The "more" line takes the last slot. With 15 lines, 9 are kept and `more` is 15 − 9 = 6, so
    // 10 lines show. Exactly 10 lines stay as they are.
    if (work.size() > maximumListed) {
        const qsizetype more = work.size() - (maximumListed - 1);
        work.resize(maximumListed - 1);
        work << StringTable::leftoverMore().arg(more);
    }
    // The count given is of journals (runs), not of listed lines.
    return StringTable::severalLeftoversQuestion().arg(QString::number(leftovers.size()),
                                                       work.join(u'\n'));
}

// Keep in the order of SeveralChoice's enumerators.
QStringList RecoveryQuestion::severalLeftoversAnswers() {
    return {StringTable::oneByOneCaption(), StringTable::discardAllCaption(),
            StringTable::laterCaption()};
}

RecoveryQuestion::SetAsideMessage RecoveryQuestion::setAsideText(const QList<SetAsideFile>& files) {
    QStringList lines;
    for (const SetAsideFile& file : files) {
        const QString path = QDir::toNativeSeparators(file.path);
        // An empty `movedTo` means the rename failed, so the line gives the move's failure instead
        // of a new place.
        lines << (file.movedTo.isEmpty()
                      ? StringTable::setAsideFileNotMoved().arg(path, file.reason, file.moveFailure)
                      : StringTable::setAsideFileMoved().arg(
                            path, file.reason, QDir::toNativeSeparators(file.movedTo)));
    }
    // With 8 lines or fewer, there are no details (the second field is empty). With 20 lines, 8
    // show, then "12 more", and all 20 go to the details.
    if (lines.size() <= setAsideShown)
        return {StringTable::setAsideMessage().arg(lines.join(u'\n')), QString()};
    // Thousands of lines would make a box taller than the screen: the first few show, and the
    // whole list scrolls in the box's details.
    const QString shown = lines.mid(0, setAsideShown).join(u'\n') + u'\n' +
                          StringTable::setAsideMore().arg(lines.size() - setAsideShown);
    return {StringTable::setAsideMessage().arg(shown), lines.join(u'\n')};
}

QString RecoveryQuestion::interruptedWriteText(const InterruptedWrite& write,
                                               const FormatSettings& settings) {
    const QString text = withFullStop(unfinishedWrite(write, settings));
    // Only a whole copy can be put back, so only then is the question added after a blank line.
    return write.copyIsWhole() ? text + u"\n\n"_s + StringTable::putKeptCopyBack() : text;
}

QString RecoveryQuestion::deleteKeptCopyText(const InterruptedWrite& write) {
    return StringTable::deleteKeptCopy().arg(nativePath(write.record().copy),
                                             nativePath(write.record().target));
}

QString RecoveryQuestion::interruptedWriteNote(const InterruptedWrite& write,
                                               const FormatSettings& settings) {
    const QString text = unfinishedWrite(write, settings);
    // On the command line there is no question: a whole copy instead gets the text telling where
    // to put it back.
    return withFullStop(write.copyIsWhole() ? StringTable::putBackInTheWindow().arg(text) : text);
}
