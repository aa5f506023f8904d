#pragma once

#include "core/Currency.h"
#include "core/EventRow.h"
#include "core/TDateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

/// The event being timed, as the recovery journal keeps it.
struct RunningEventRecord {
    TDateTime start = 0;
    Currency hourlyRate;
    /// The log's file; empty while the log was untitled.
    QString fileName;
    /// The last moment the program was known to be running and timing it.
    TDateTime lastSeen = 0;
};

/// The log's unsaved changes, as the recovery journal keeps them.
struct UnsavedLogRecord {
    /// The log's file; empty while the log was untitled.
    QString fileName;
    TDateTime writtenAt = 0;
    /// The whole log in the data file's own format, ready to be read as a data file.
    QByteArray logBytes;
};

/// The bytes of the journal's two records. Each record is one line of JSON; the unsaved log's
/// data file follows its line. Bytes that do not read as a record give nothing.
namespace RecoveryRecords {
QByteArray toBytes(const RunningEventRecord& record);
std::optional<RunningEventRecord> runningEventFrom(QByteArrayView bytes);

QByteArray unsavedLogBytes(const QString& fileName, TDateTime writtenAt, const QString& rateText,
                           const EventRows& rows);
std::optional<UnsavedLogRecord> unsavedLogFrom(QByteArrayView bytes);
} // namespace RecoveryRecords
