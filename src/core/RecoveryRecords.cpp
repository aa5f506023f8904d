#include "core/RecoveryRecords.h"

#include "core/LogFile.h"

#include <QJsonDocument>
#include <QJsonObject>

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
    return lineOf({{u"record"_s, runningEventKind},
                   {u"start"_s, record.start},
                   {u"rate"_s, QString::number(record.hourlyRate.raw())},
                   {u"file"_s, record.fileName},
                   {u"lastSeen"_s, record.lastSeen}});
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
    return RunningEventRecord{*start, Currency::fromRaw(rate), object->value(u"file").toString(),
                              *lastSeen};
}

QByteArray unsavedLogBytes(const QString& fileName, TDateTime writtenAt, const QString& rateText,
                           const EventRows& rows) {
    return lineOf({{u"record"_s, unsavedLogKind},
                   {u"file"_s, fileName},
                   {u"writtenAt"_s, writtenAt}}) +
           LogFile::toBytes(rateText, rows);
}

std::optional<UnsavedLogRecord> unsavedLogFrom(QByteArrayView bytes) {
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (lineEnd < 0)
        return std::nullopt;
    const auto object = objectOf(bytes.first(lineEnd), unsavedLogKind);
    if (!object)
        return std::nullopt;
    const auto writtenAt = timeOf(*object, u"writtenAt");
    if (!writtenAt)
        return std::nullopt;
    return UnsavedLogRecord{object->value(u"file").toString(), *writtenAt,
                            bytes.sliced(lineEnd + 1).toByteArray()};
}

} // namespace RecoveryRecords
