// Feeds arbitrary bytes to the readers of the recovery journal's records and lock files, and of the
// marker a write in place leaves, and words the questions the next start would ask from what they
// read. A damaged journal must never
// crash, hang or take memory beyond its bound; what reads must write back the same, and the
// question asked from a record's first line must agree with the record restored whole.
#include "FuzzSettings.h"

#include "core/Errors.h"
#include "core/InPlaceRecord.h"
#include "core/LockFiles.h"
#include "core/LogFile.h"
#include "core/RecoveryQuestion.h"
#include "core/RecoveryRecords.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// A day in 2026, for the words "today" and "on 3 March".
constexpr TDateTime today = 46008;

void checkRunningEvent(QByteArrayView bytes, int decimals, const FormatSettings& settings) {
    const auto event = RecoveryRecords::runningEventFrom(bytes);
    if (!event)
        return;
    const auto again = RecoveryRecords::runningEventFrom(RecoveryRecords::toBytes(*event));
    if (!again || again->start != event->start || again->lastSeen != event->lastSeen ||
        again->hourlyRate != event->hourlyRate || again->fileName != event->fileName ||
        again->awaySince != event->awaySince)
        std::abort();
    try {
        (void)RecoveryQuestion::runningEventText(*event, decimals, settings);
    } catch (const TarnbyError&) {
    }
}

void checkUnsavedLog(QByteArrayView bytes, int decimals, const FormatSettings& settings) {
    // The start reads only the first line to ask; the log is read when the user wants it back.
    const auto head = RecoveryRecords::unsavedLogHeadFrom(
        bytes.first(std::min<qsizetype>(bytes.size(), RecoveryRecords::longestLine)), bytes.size());
    const auto whole = RecoveryRecords::unsavedLogFrom(bytes.toByteArray());
    if (head.has_value() != whole.has_value())
        std::abort();
    if (!whole)
        return;
    if (head->fileName != whole->fileName || head->writtenAt != whole->writtenAt ||
        (head->cutShort && !whole->cutShort))
        std::abort();
    (void)RecoveryQuestion::unsavedLogText(*head, today, settings);
    if (whole->cutShort)
        (void)RecoveryQuestion::cutShortText(*whole);
    try {
        (void)LogFile::read(whole->logBytes, whole->fileName, settings, decimals);
    } catch (const TarnbyError&) {
    }
}

void checkInPlaceRecord(QByteArrayView bytes) {
    const auto record = InPlaceRecords::from(bytes);
    if (!record)
        return;
    const auto again = InPlaceRecords::from(InPlaceRecords::toBytes(*record));
    if (!again || again->target != record->target || again->copy != record->copy ||
        again->started != record->started || again->before != record->before ||
        again->after != record->after)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const FormatSettings& settings = FuzzSettings::regionFor(data[0]);
    const int decimals = FuzzSettings::decimalsFor(data[0]);
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1),
                               static_cast<qsizetype>(size - 1));
    (void)LockFiles::namesItsOwner(bytes);
    checkRunningEvent(bytes, decimals, settings);
    checkUnsavedLog(bytes, decimals, settings);
    checkInPlaceRecord(bytes);
    return 0;
}
