#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

/// The marker of a write in place: a small file beside the copy of the old content, held locked
/// (flock) by the program that writes for as long as it writes. The lock goes with the program,
/// however it ends, so a marker that nobody holds is one whose write ended unfinished; while it
/// is held, no other program touches it.
class InPlaceMarker {
public:
    /// The marker's path for the copy at `copy`: beside it, hidden.
    static QString pathFor(const QString& copy);
    /// The copy a marker's path stands beside.
    static QString copyFor(const QString& marker);
    /// The markers in `folder`, held or not.
    static QStringList markersIn(const QString& folder);
    /// Removes the markers of `folder` that their programs left half made: they ended before the
    /// marker had its name, so before their file was touched.
    static void clearHalfMade(const QString& folder);

    /// Makes the marker at `path` with `content`, held and flushed to the disk before it shows
    /// under its name. Throws TarnbyError with the system's reason when it cannot; `path` is
    /// to be a name not in use.
    static InPlaceMarker create(const QString& path, QByteArrayView content);
    /// The marker at `path`, held from now on, when no program holds it; nothing when one does,
    /// or when it is gone or is no regular file.
    static std::optional<InPlaceMarker> takeIfUnheld(const QString& path);

    InPlaceMarker(InPlaceMarker&& other) noexcept;
    InPlaceMarker& operator=(InPlaceMarker&& other) noexcept;
    InPlaceMarker(const InPlaceMarker&) = delete;
    InPlaceMarker& operator=(const InPlaceMarker&) = delete;
    /// Lets the marker go; its file stays unless removed.
    ~InPlaceMarker();

    const QString& path() const { return m_path; }
    /// The marker's content when it is at most `maximum` bytes; empty otherwise, or when it
    /// cannot be read.
    QByteArray read(qint64 maximum) const;
    /// Removes the marker's file, held until this goes. Throws TarnbyError naming it.
    void remove();

private:
    InPlaceMarker(QString path, int descriptor);

    QString m_path;
    int m_descriptor = -1;
};
