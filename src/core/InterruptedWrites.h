#pragma once

#include "core/InPlaceMarker.h"
#include "core/InPlaceRecord.h"

#include <QString>

#include <vector>

/// A write in place that ended unfinished (its program was killed, the power went) and left its
/// file neither as it was nor as it was to become: the file may be incomplete, and its old content
/// is kept in a copy. This program holds the write's marker while it has it, so no other program
/// offers it at the same time; what is neither put back nor discarded stays for the next start.
class InterruptedWrite {
public:
    InterruptedWrite(InPlaceMarker marker, InPlaceRecord record, bool copyIsWhole);

    const InPlaceRecord& record() const { return m_record; }
    /// Whether the copy still holds the whole old content; a copy deleted or changed since does
    /// not.
    bool copyIsWhole() const { return m_copyIsWhole; }

    /// Writes the copy over the file, then discards them both. Throws TarnbyError naming the
    /// file; the copy and the marker then stay.
    void putBack();
    /// Removes the copy and the marker. Throws TarnbyError naming a file that cannot be deleted.
    void discard();
    /// Removes the marker alone: the copy stays where it is and is no longer offered.
    void keepCopy();

private:
    InPlaceMarker m_marker;
    InPlaceRecord m_record;
    bool m_copyIsWhole = false;
};

namespace InterruptedWrites {

/// Whether a file holding `content` is whole for the write of `record`: as it was, or as it was
/// to become.
bool leftWhole(const InPlaceRecord& record, const ContentDigest& content);

/// The writes in place of `folder` whose programs ended before they finished and that left their
/// files damaged, held from now on. Those that left their files whole go quietly on the way, with
/// their copies, and so do markers left half made. A marker that does not read stays as it is.
std::vector<InterruptedWrite> take(const QString& folder);

/// For a write of `target` about to begin, while it holds `content`: the unfinished writes of
/// the same file that left it whole go, with their copies.
void settleWholeWritesOf(const QString& folder, const QString& target,
                         const ContentDigest& content);

} // namespace InterruptedWrites
