#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

/// Reads a file that someone else may have put in its place: only a regular file is opened, never
/// a link, a pipe or a device (a pipe without a writer blocks its reader, /dev/zero never ends),
/// it is opened without waiting, and no more than a bound is ever read from it. Files the program
/// writes for itself (the recovery journal, its locks) are read this way.
namespace RegularFileReader {

struct Result {
    enum Status { Read, Missing, Refused };
    Status status = Missing;
    /// The file's first bytes: the whole file, or as many as were asked for.
    QByteArray bytes;
    /// The whole file's size, when it was read.
    qint64 size = 0;
    /// Why a file that exists was not read, as a sentence for a message.
    QString reason;

    bool wasRead() const { return status == Read; }
};

/// Whether a link in the file's place is read: the program's own files are never links, but a
/// file the user may keep elsewhere (a layout among their other settings) may be one.
enum class Links { Refuse, Follow };

/// The regular file at `path` when it holds at most `maximumSize` bytes: its first `bytesWanted`
/// bytes, all of them when it is shorter. A link, even to a regular file, is refused unless
/// `links` follows it; what it leads to must then be a regular file.
Result read(const QString& path, qint64 maximumSize, qint64 bytesWanted,
            Links links = Links::Refuse);
inline Result read(const QString& path, qint64 maximumSize, Links links = Links::Refuse) {
    return read(path, maximumSize, maximumSize, links);
}

/// What is at `path` without following a link: nothing, a regular file, or something else.
enum class Kind { Nothing, RegularFile, Other };
Kind kindOf(const QString& path);

} // namespace RegularFileReader
