#pragma once

#include "core/TDateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <initializer_list>
#include <optional>

/// What tells one content of a file from another: its size and its SHA-256.
struct ContentDigest {
    qint64 size = -1;
    QByteArray sha256; // raw, 32 bytes

    static ContentDigest of(QByteArrayView bytes);
    /// The digest of the regular file at `path` (links followed); nothing when it is missing, is
    /// no regular file or cannot be read. A file of another size than `likelySizes` is not
    /// read: it cannot match them.
    static std::optional<ContentDigest> ofFile(const QString& path,
                                               std::initializer_list<qint64> likelySizes);

    friend bool operator==(const ContentDigest&, const ContentDigest&) = default;
};

/// What a write in place records, in a marker beside the copy of its file's old content, before
/// it touches the file: a later start tells from it whether the file was left whole (as it was,
/// or as it was to become) or may be incomplete, and where its old content is kept.
struct InPlaceRecord {
    /// The file written in place, links resolved.
    QString target;
    /// Where its old content is kept.
    QString copy;
    TDateTime started = 0;
    ContentDigest before;
    ContentDigest after;
};

/// The marker's bytes: one line of JSON. Bytes that do not read as a record give nothing.
namespace InPlaceRecords {
/// The longest marker read: two paths and a few numbers.
constexpr qint64 longest = 64 * 1024;

QByteArray toBytes(const InPlaceRecord& record);
std::optional<InPlaceRecord> from(QByteArrayView bytes);
} // namespace InPlaceRecords
