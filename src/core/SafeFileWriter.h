#pragma once

#include <QByteArray>
#include <QString>

/// Writes a whole file so that a failure never leaves a half-written file in place of the old
/// one: the bytes go to a temporary file in the same folder, are flushed to disk, and only then
/// replace the target.
class SafeFileWriter {
public:
    /// Throws TarnbyError naming the file and the system's reason on any failure; the previous
    /// file, if any, is then untouched.
    static void write(const QString& fileName, const QByteArray& bytes);
};
