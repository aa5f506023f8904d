#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

class TaskProgress;

/// A file written a part at a time, for output too large to be held whole (a long report), that
/// replaces the file of its name only once it is whole, as SafeFileWriter::write replaces one:
/// the parts go to a temporary file in the same folder, and commit() puts it in place. A stream
/// that goes without commit() (a failure, a cancelled print) leaves no file, and the old one as
/// it was.
class SafeFileStream : public QIODevice {
public:
    /// Opens the temporary file, open for writing when this returns. Throws TarnbyError naming the
    /// file and the reason when it cannot: an existing name that is no ordinary file is refused,
    /// as replacing it would remove the node itself.
    explicit SafeFileStream(const QString& fileName);
    ~SafeFileStream() override;
    SafeFileStream(const SafeFileStream&) = delete;
    SafeFileStream& operator=(const SafeFileStream&) = delete;

    /// Adds `bytes`; `progress`, when given, is told of each part written. A failure is kept
    /// for commit() to report; what follows it is not written.
    void append(QByteArrayView bytes, TaskProgress* progress = nullptr);
    /// Throws TarnbyError naming the file when it exists and is no ordinary file (a folder, device,
    /// pipe or socket; links followed), which no output may replace: asked before any question
    /// about overwriting it.
    static void refuseUnlessReplaceable(const QString& fileName);
    /// Puts the file in place of the old one, flushed to the disk first. Throws TarnbyError naming
    /// the file and the system's reason on any failure; the old file is then untouched.
    void commit(TaskProgress* progress = nullptr);

protected:
    qint64 readData(char* data, qint64 maximum) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool writeBuffer(TaskProgress* progress = nullptr);

    QString m_fileName;
    QString m_fullPath; // as messages name it
    QSaveFile m_file;
    QByteArray m_buffer;
    // A folder that lets the file be rewritten but refuses new files has no room for the
    // temporary file: the whole file is then kept here and written in place
    // (SafeFileWriter::writeInPlace, which keeps the old content first).
    bool m_inPlace = false;
    QString m_failure; // the system's reason for the first write that failed
};
