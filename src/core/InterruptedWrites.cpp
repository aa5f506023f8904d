/*
 * Finds the writes in place that were left unfinished in a folder and sorts them out. leftoversIn
 * clears half-made markers, takes each unheld marker and keeps it only when its record names the
 * copy beside it. take digests each target: one whose content equals its before or after digest is
 * settled quietly, removing copy and marker. The rest become InterruptedWrite objects that keep
 * their marker held. An InterruptedWrite can put the copy back, discard it, or keep it while
 * dropping the marker.
 */
#include "core/InterruptedWrites.h"

#include "core/Errors.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace {

struct Leftover {
    InPlaceMarker marker;
    InPlaceRecord record;
};

// The unheld markers of `folder` that read, held from now on. A record must name the copy
// beside its marker: no other file is ever put back or deleted through it.
std::vector<Leftover> leftoversIn(const QString& folder) {
    InPlaceMarker::clearHalfMade(folder);
    std::vector<Leftover> leftovers;
    for (const QString& path : InPlaceMarker::markersIn(folder)) {
        std::optional<InPlaceMarker> marker = InPlaceMarker::takeIfUnheld(path);
        if (!marker)
            continue; // its write goes on
        const std::optional<InPlaceRecord> record =
            InPlaceRecords::from(marker->read(InPlaceRecords::longest));
        // A marker that does not read, or names some other copy, is dropped here. Its lock goes
        // with the closed descriptor, but its file stays.
        if (record && record->copy == InPlaceMarker::copyFor(path))
            leftovers.push_back({std::move(*marker), *record});
    }
    return leftovers;
}

void removeFile(const QString& path) {
    QFile file(path);
    // A file that is already missing counts as removed.
    if (file.exists() && !file.remove())
        throw TarnbyError(StringTable::cannotDeleteFile().arg(QDir::toNativeSeparators(path),
                                                              file.errorString()));
}

// Quietly: what cannot be removed now is found whole again at the next start.
void settle(Leftover& leftover) {
    try {
        // The copy goes before the marker. If its removal throws, the marker stays and still
        // points to the copy at the next start.
        removeFile(leftover.record.copy);
        leftover.marker.remove();
    } catch (const TarnbyError&) {
    }
}

} // namespace

InterruptedWrite::InterruptedWrite(InPlaceMarker marker, InPlaceRecord record, bool copyIsWhole)
    : m_marker(std::move(marker)), m_record(std::move(record)), m_copyIsWhole(copyIsWhole) {}

void InterruptedWrite::putBack() {
    QFile copy(m_record.copy);
    if (!copy.open(QIODevice::ReadOnly))
        throw TarnbyError(StringTable::cannotOpenFile().arg(QDir::toNativeSeparators(m_record.copy),
                                                            copy.errorString()));
    const QByteArray content = copy.readAll();
    // readAll gives no error of its own, so the device's error state is checked. A failed read
    // must never be written over the target.
    if (copy.error() != QFileDevice::NoError)
        throw TarnbyError(StringTable::cannotOpenFile().arg(QDir::toNativeSeparators(m_record.copy),
                                                            copy.errorString()));
    // discard runs only after the write returns. When the write throws, the copy and the marker
    // stay.
    SafeFileWriter::write(m_record.target, content);
    discard();
}

void InterruptedWrite::discard() {
    removeFile(m_record.copy);
    m_marker.remove();
}

void InterruptedWrite::keepCopy() {
    m_marker.remove();
}

namespace InterruptedWrites {

bool leftWhole(const InPlaceRecord& record, const ContentDigest& content) {
    return content == record.before || content == record.after;
}

std::vector<InterruptedWrite> take(const QString& folder) {
    std::vector<InterruptedWrite> writes;
    for (Leftover& leftover : leftoversIn(folder)) {
        const InPlaceRecord& record = leftover.record;
        const auto content =
            ContentDigest::ofFile(record.target, {record.before.size, record.after.size});
        if (content && leftWhole(record, *content)) {
            settle(leftover);
            continue;
        }
        const bool copyIsWhole =
            ContentDigest::ofFile(record.copy, {record.before.size}) == record.before;
        writes.emplace_back(std::move(leftover.marker), record, copyIsWhole);
    }
    return writes;
}

void settleWholeWritesOf(const QString& folder, const QString& target,
                         const ContentDigest& content) {
    for (Leftover& leftover : leftoversIn(folder))
        if (leftover.record.target == target && leftWhole(leftover.record, content))
            settle(leftover);
}

} // namespace InterruptedWrites
