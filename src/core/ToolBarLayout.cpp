#include "core/ToolBarLayout.h"

#include "core/RegularFileReader.h"
#include "core/SafeFileWriter.h"
#include "core/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSettings>

#include <exception>

namespace {
const QString itemsKey = QStringLiteral("items");
const QString captionsKey = QStringLiteral("showCaptions");

// Nobody reads a larger file as a layout; a stray big file is not loaded whole.
constexpr qint64 maximumFileSize = 64 * 1024;
} // namespace

QStringList ToolBarLayout::placeableItems(const QStringList& available) const {
    QStringList placed;
    QSet<QString> seen;
    for (const QString& item : items) {
        if (item == separator) {
            if (!placed.isEmpty() && placed.constLast() != separator)
                placed << item;
        } else if (available.contains(item) && !seen.contains(item)) {
            seen.insert(item);
            placed << item;
        }
    }
    if (!placed.isEmpty() && placed.constLast() == separator)
        placed.removeLast();
    return placed;
}

QString ToolBarLayoutFile::defaultPath() {
    // Beside the program is read-only once it is installed, so the file lives with the user's
    // settings, in a folder named after the application beside the settings file (where the
    // settings go, it goes too: a test's settings folder holds its layout file as well); it
    // keeps the program's own name.
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("tarnby");
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                          SettingsStore::organisation, SettingsStore::application);
    return QFileInfo(store.fileName()).absolutePath() + u'/' + SettingsStore::application + u'/' +
           name + QStringLiteral(".set");
}

std::optional<ToolBarLayout> ToolBarLayoutFile::read(const QString& path) {
    const RegularFileReader::Result file =
        RegularFileReader::read(path, maximumFileSize, RegularFileReader::Links::Follow);
    if (!file.wasRead())
        return std::nullopt;
    return fromBytes(file.bytes);
}

std::optional<ToolBarLayout> ToolBarLayoutFile::fromBytes(QByteArrayView bytes) {
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue items = object.value(itemsKey);
    if (!items.isArray())
        return std::nullopt;

    ToolBarLayout layout;
    for (const QJsonValue& item : items.toArray())
        if (item.isString())
            layout.items << item.toString();
    layout.showCaptions = object.value(captionsKey).toBool(false);
    return layout;
}

QByteArray ToolBarLayoutFile::toBytes(const ToolBarLayout& layout) {
    QJsonObject object;
    object.insert(itemsKey, QJsonArray::fromStringList(layout.items));
    object.insert(captionsKey, layout.showCaptions);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

bool ToolBarLayoutFile::write(const QString& path, const ToolBarLayout& layout) {
    try {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        SafeFileWriter::write(path, toBytes(layout));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
