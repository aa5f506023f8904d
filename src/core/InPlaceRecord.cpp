/*
 * Turns a write-in-place record into one compact line of JSON and back, and computes content
 * digests. toBytes writes the kind, both paths, the start time and each digest as a size with a
 * hex SHA-256. from accepts only bytes within InPlaceRecords::longest that parse to an object of
 * that kind, with non-empty paths, a finite start and two valid digests. ofFile hashes a file only
 * when its size is among the sizes it could match.
 */
#include "core/InPlaceRecord.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString recordKind = u"write in place"_s;
constexpr qsizetype sha256Size = 32;
// A JSON number holds a size exactly up to here.
constexpr double largestSize = 9007199254740992.0;

QJsonObject objectOf(const ContentDigest& digest) {
    return {{u"size"_s, static_cast<double>(digest.size)},
            {u"sha256"_s, QString::fromLatin1(digest.sha256.toHex())}};
}

// The size must be a whole non-negative number no larger than largestSize, and sha256 must be
// exactly 64 hex digits, upper or lower case. A size of 12.5 or a 63-digit hash gives nothing.
std::optional<ContentDigest> digestOf(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    const QJsonValue size = object.value(u"size");
    const QByteArray hex = object.value(u"sha256").toString().toLatin1();
    if (!size.isDouble() || size.toDouble() < 0 || size.toDouble() > largestSize ||
        std::floor(size.toDouble()) != size.toDouble() || hex.size() != 2 * sha256Size ||
        !std::all_of(hex.cbegin(), hex.cend(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
        return std::nullopt;
    return ContentDigest{static_cast<qint64>(size.toDouble()), QByteArray::fromHex(hex)};
}

} // namespace

ContentDigest ContentDigest::of(QByteArrayView bytes) {
    return {bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

std::optional<ContentDigest> ContentDigest::ofFile(const QString& path,
                                                   std::initializer_list<qint64> likelySizes) {
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    if (std::find(likelySizes.begin(), likelySizes.end(), info.size()) == likelySizes.end())
        return ContentDigest{info.size(), {}};
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return std::nullopt;
    // The size is taken from the opened file, which is the size hashed.
    return ContentDigest{file.size(), hash.result()};
}

namespace InPlaceRecords {

QByteArray toBytes(const InPlaceRecord& record) {
    const QJsonObject object{{u"record"_s, recordKind},
                             {u"target"_s, record.target},
                             {u"copy"_s, record.copy},
                             {u"started"_s, record.started},
                             {u"before"_s, objectOf(record.before)},
                             {u"after"_s, objectOf(record.after)}};
    // Compact output plus a newline keeps the whole record on one line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<InPlaceRecord> from(QByteArrayView bytes) {
    if (bytes.size() > longest)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue started = object.value(u"started");
    const auto before = digestOf(object.value(u"before"));
    const auto after = digestOf(object.value(u"after"));
    // The record is filled from value_or defaults before checking. It is returned only when every
    // check below passes, with started set after that.
    InPlaceRecord record{object.value(u"target").toString(), object.value(u"copy").toString(), 0,
                         before.value_or(ContentDigest()), after.value_or(ContentDigest())};
    // A JSON object of any other kind, or with a missing field, gives nothing.
    if (object.value(u"record").toString() != recordKind || record.target.isEmpty() ||
        record.copy.isEmpty() || !started.isDouble() || !std::isfinite(started.toDouble()) ||
        !before || !after)
        return std::nullopt;
    record.started = started.toDouble();
    return record;
}

} // namespace InPlaceRecords
