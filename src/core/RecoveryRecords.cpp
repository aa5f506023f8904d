#include "core/RecoveryRecords.h"

#include "core/LogFile.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Each record names its kind, so a file of one kind never reads as the other.
const QString runningEventKind = u"running event"_s;
const QString unsavedLogKind = u"unsaved log"_s;

QByteArray lineOf(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QJsonObject> objectOf(QByteArrayView line, const QString& kind) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        document.object().value(u"record").toString() != kind)
        return std::nullopt;
    return document.object();
}

std::optional<double> timeOf(const QJsonObject& object, QStringView key) {
    const QJsonValue value = object.value(key);
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

} // namespace

namespace RecoveryRecords {

QByteArray toBytes(const RunningEventRecord& record) {
    // The rate goes as its exact fixed-point integer: a JSON number is a double.
    QJsonObject object{{u"record"_s, runningEventKind},
                       {u"start"_s, record.start},
                       {u"rate"_s, QString::number(record.hourlyRate.raw())},
                       {u"file"_s, record.fileName},
                       {u"lastSeen"_s, record.lastSeen}};
    if (record.awaySince)
        object.insert(u"awaySince"_s, *record.awaySince);
    return lineOf(object);
}

std::optional<RunningEventRecord> runningEventFrom(QByteArrayView bytes) {
    const auto object = objectOf(bytes, runningEventKind);
    if (!object)
        return std::nullopt;
    const auto start = timeOf(*object, u"start");
    const auto lastSeen = timeOf(*object, u"lastSeen");
    bool rateRead = false;
    const qint64 rate = object->value(u"rate").toString().toLongLong(&rateRead);
    if (!start || !lastSeen || !rateRead)
        return std::nullopt;
    // Journals of earlier versions keep no absence; one that does not read is left out, the
    // event itself still offered.
    return RunningEventRecord{*start, Currency::fromRaw(rate), object->value(u"file").toString(),
                              *lastSeen, timeOf(*object, u"awaySince")};
}

QByteArray unsavedLogBytes(const QString& fileName, TDateTime writtenAt, const QString& rateText,
                           const EventRows& rows) {
    const QByteArray log = LogFile::toBytes(rateText, rows);
    // The log's length goes with it, so that a journal cut at a line's end is still seen to be
    // cut. A JSON number holds it exactly: a log is at most a few GiB.
    return lineOf({{u"record"_s, unsavedLogKind},
                   {u"file"_s, fileName},
                   {u"writtenAt"_s, writtenAt},
                   {u"logBytes"_s, static_cast<double>(log.size())}}) +
           log;
}

std::optional<UnsavedLogRecord> unsavedLogHeadFrom(QByteArrayView firstBytes, qint64 journalSize) {
    const qsizetype lineEnd =
        firstBytes.first(std::min<qsizetype>(firstBytes.size(), longestLine)).indexOf('\n');
    if (lineEnd < 0)
        return std::nullopt;
    const auto object = objectOf(firstBytes.first(lineEnd), unsavedLogKind);
    if (!object)
        return std::nullopt;
    const auto writtenAt = timeOf(*object, u"writtenAt");
    if (!writtenAt)
        return std::nullopt;
    UnsavedLogRecord record;
    record.fileName = object->value(u"file").toString();
    record.writtenAt = *writtenAt;
    // Journals of earlier versions do not give the log's length.
    const QJsonValue length = object->value(u"logBytes");
    if (length.isDouble())
        record.cutShort = journalSize - (lineEnd + 1) < length.toDouble();
    return record;
}

std::optional<UnsavedLogRecord> unsavedLogFrom(QByteArray bytes) {
    std::optional<UnsavedLogRecord> record = unsavedLogHeadFrom(bytes, bytes.size());
    if (!record)
        return std::nullopt;
    bytes.remove(0, bytes.indexOf('\n') + 1);
    record->logBytes = std::move(bytes);
    // Every line of a data file ends with its line break: one without it was cut.
    if (!record->logBytes.isEmpty() && !record->logBytes.endsWith('\n'))
        record->cutShort = true;
    return record;
}

} // namespace RecoveryRecords
