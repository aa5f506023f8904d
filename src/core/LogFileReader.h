#pragma once

#include "core/EventRow.h"
#include "core/LogFileContent.h"

#include <QByteArrayView>
#include <QString>

class QFile;
class TaskProgress;

/// Reads a data file's lines into rows by LogFile's rules, a large file in stretches on every
/// core, each starting at a date line, joined in order. A large file on disk is read a part at a
/// time, so that its bytes are never held whole beside the rows they become.
namespace LogFileReader {

/// The rows of the file whose bytes are `bytes`; throws as LogFile::parse describes.
LogFileContent parse(QByteArrayView bytes, const QString& fileName, TaskProgress* progress);
/// Whether parseFile() reads `file` a part at a time: a large regular file, on a system that
/// reads a file at given places from several threads at once.
bool readsInParts(QFile& file);
/// How parseFile() reads: how much of a stretch at a time, how much at a time where a stretch may
/// begin (both at least 1), and in how many stretches at most (0: one for each core).
struct PartSizes {
    qsizetype part = qsizetype(4) << 20;
    qsizetype look = qsizetype(64) << 10;
    qsizetype stretches = 0;
};
/// The rows of the file open in `file`, read from its start a part at a time; throws as parse()
/// does, and TarnbyError naming the file and the system's reason when a read fails.
LogFileContent parseFile(QFile& file, const QString& fileName, TaskProgress* progress,
                         PartSizes sizes = {});

/// The line of the file that row `index` of `rows` starts on, counted from 1.
qsizetype lineOfRow(const EventRows& rows, qsizetype index);

} // namespace LogFileReader
