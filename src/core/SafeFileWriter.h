#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

class TaskProgress;

/// Writes a whole file so that a failure never leaves a half-written file in place of the old
/// one: the bytes go to a temporary file in the same folder, are flushed to disk, and only then
/// replace the target.
class SafeFileWriter {
public:
    /// Writes to exactly the path given, which may hold any character the file system allows.
    /// Throws TarnbyError naming the file and the system's reason on any failure; the previous
    /// file, if any, is then untouched.
    /// `progress`, when given, is told of each part written.
    /// An existing name that is no ordinary file (a folder, device, pipe or socket) is refused:
    /// replacing it would remove the node itself.
    static void write(const QString& fileName, const QByteArray& bytes,
                      TaskProgress* progress = nullptr);

    /// How write() replaces a file whose folder refuses new files, so that no temporary copy can
    /// stand beside it: the old content is read and kept whole first (KeptCopy), then the file is
    /// rewritten in place, and on failure the old content written back. The error then says
    /// whether the file is as it was, or names the copy, which the next start offers back as it
    /// does after a kill. When the old content cannot be kept, the file is not touched.
    static void writeInPlace(const QString& fileName, const QByteArray& bytes,
                             TaskProgress* progress = nullptr);

    /// Writes all of `bytes` to an open device. A file takes part of a write without an error
    /// when its disk fills up, so the rest is written again until the device takes it all or
    /// refuses: then it returns false, and the device's errorString() is the system's reason for
    /// the write that failed ("No space left on device"), never "Unknown error".
    [[nodiscard]] static bool writeAll(QIODevice& device, QByteArrayView bytes,
                                       TaskProgress* progress = nullptr);

    /// Flushes a folder's entries to the disk, so that a file made or renamed in it is found
    /// after a power cut; false when the system refuses.
    [[nodiscard]] static bool syncFolder(const QString& folder);
};
