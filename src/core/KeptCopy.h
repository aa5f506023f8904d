#pragma once

#include "core/InPlaceMarker.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

/// The old content of a file about to be rewritten in place, kept whole in the user's cache
/// folder with a marker that names the file, both on the disk before the file is touched. A
/// write cut short (a kill, a full disk's signal, a power cut) then leaves the file as it was, as
/// it was to become, or damaged with its old content kept and named, which the next start offers
/// back (InterruptedWrites).
class KeptCopy {
public:
    /// The folder of the copies: "unsaved" in the user's cache folder.
    static QString folder();

    /// Keeps `previous`, the content of `target` that is to become `next`. Throws TarnbyError
    /// naming the file when the copy and its marker cannot both be made whole: the file must
    /// then not be touched. Copies of earlier writes of the same file that ended unfinished but
    /// left it whole (it holds `previous`) go: this copy stands for them.
    KeptCopy(const QString& target, QByteArrayView previous, QByteArrayView next);
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;
    /// Lets the marker go. Unless settled, the copy and its marker stay for the next start.
    ~KeptCopy() = default;

    /// Where the old content is kept.
    const QString& path() const { return m_path; }
    /// The file is whole again (as it was to become, or back as it was): the copy and its marker
    /// go. A copy that cannot be removed stays, and the next start finds its file whole.
    void settle() noexcept;

private:
    QString m_path;
    std::optional<InPlaceMarker> m_marker;
};
