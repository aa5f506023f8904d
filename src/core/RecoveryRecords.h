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
    /// Since when the user had been away from the computer, when they were.
    std::optional<TDateTime> awaySince;
};

/// The log's unsaved changes, as the recovery journal keeps them.
struct UnsavedLogRecord {
    /// The log's file; empty while the log was untitled.
    QString fileName;
    TDateTime writtenAt = 0;
    /// The journal ends before the log it holds does (it was cut, by a full disk or a damaged
    /// file system): the log's last event may be incomplete, and later ones missing.
    bool cutShort = false;
    /// The whole log in the data file's own format, ready to be read as a data file.
    QByteArray logBytes;
};

/// The bytes of the journal's two records. Each record is one line of JSON; the unsaved log's
/// data file follows its line, whose length the line gives. Bytes that do not read as a record
/// give nothing.
namespace RecoveryRecords {
/// The longest record line read: a line holds a file's path and a few numbers.
constexpr qint64 longestLine = 64 * 1024;

QByteArray toBytes(const RunningEventRecord& record);
std::optional<RunningEventRecord> runningEventFrom(QByteArrayView bytes);

QByteArray unsavedLogBytes(const QString& fileName, TDateTime writtenAt, const QString& rateText,
                           const EventRows& rows);
/// The record with its log, which takes over `bytes` rather than copy a long log.
std::optional<UnsavedLogRecord> unsavedLogFrom(QByteArray bytes);
/// The record without its log, from the journal's first bytes (its line, at least) and the size
/// of the whole journal: what is needed to offer it, without reading a long log.
std::optional<UnsavedLogRecord> unsavedLogHeadFrom(QByteArrayView firstBytes, qint64 journalSize);
} // namespace RecoveryRecords
