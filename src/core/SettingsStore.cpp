#include "core/SettingsStore.h"

#include "core/Errors.h"
#include "core/FilePaths.h"
#include "core/RecentLogs.h"
#include "core/StringTable.h"

#include <QSettings>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The values' names as the store has always held them.
const QString topKey = u"Top"_s;
const QString leftKey = u"Left"_s;
const QString heightKey = u"Height"_s;
const QString widthKey = u"Width"_s;
const QString showHintsKey = u"ShowHints"_s;
const QString showInTrayKey = u"ShowInTray"_s;
const QString keepRunningInTrayKey = u"KeepRunningInTray"_s;
const QString awayAfterMinutesKey = u"AwayAfterMinutes"_s;
const QString yourNameKey = u"YourName"_s;
const QString decimalPlacesKey = u"DecimalPlaces"_s;
const QString defaultHourlyRateKey = u"DefaultHourlyRate"_s;
const QString lastFolderKey = u"LastFolder"_s;

// "RecentLog1" for the most recent log, up to "RecentLog9".
QString recentLogKey(int index) {
    return u"RecentLog%1"_s.arg(index + 1);
}

// The Summary window's values, in a group of their own.
const QString summaryGroup = u"Summary"_s;
const QString periodKey = u"Period"_s;

// The registry keeps the rate as the 8 bytes of a little-endian double.
constexpr qsizetype rateBytes = sizeof(double);

QSettings openStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, SettingsStore::organisation,
                     SettingsStore::application);
}

// A 32-bit number: an integer from the registry, or a text of digits from a settings file,
// which keeps no types.
std::optional<int> toInteger(const QVariant& value) {
    bool ok = false;
    qlonglong number = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        number = value.toLongLong(&ok);
        break;
    case QMetaType::QString:
        number = value.toString().toLongLong(&ok);
        break;
    default:
        return std::nullopt;
    }
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

std::optional<bool> toSwitch(const QVariant& value) {
    if (const auto number = toInteger(value))
        return *number != 0;
    return std::nullopt;
}

std::optional<QString> toText(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// A path kept by the program itself; anything else (a text edited in from outside, or written by
// something else) is not used as one.
std::optional<QString> toPath(const QVariant& value) {
    const std::optional<QString> text = toText(value);
    if (!text || !FilePaths::isUsableStoredPath(*text))
        return std::nullopt;
    return text;
}

std::optional<Currency> toRate(const QVariant& value) {
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    const QByteArray bytes = value.toByteArray();
    if (bytes.size() != rateBytes)
        return std::nullopt;
    // The store keeps a double, which holds an amount to its last decimal only up to 2^53 of
    // them: a larger one would come back as another amount each time it is written and read.
    try {
        const double amount = qFromLittleEndian<double>(bytes.constData());
        if (!Currency::holdsExactly(amount))
            return std::nullopt;
        return Currency::fromDouble(amount);
    } catch (const TarnbyError&) {
        return std::nullopt; // not a number
    }
}

QByteArray rateToBytes(Currency rate) {
    QByteArray bytes(rateBytes, Qt::Uninitialized);
    qToLittleEndian(rate.toDouble(), bytes.data());
    return bytes;
}

// A window's place, each value on its own through `take`.
template <typename Take> void readPlacement(const Take& take, WindowPlacement& window) {
    take(topKey, toInteger, [&](int top) { window.top = top; });
    take(leftKey, toInteger, [&](int left) { window.left = left; });
    take(heightKey, toInteger, [&](int height) { window.height = height; });
    take(widthKey, toInteger, [&](int width) { window.width = width; });
}

void writePlacement(QSettings& store, const WindowPlacement& window) {
    if (window.top)
        store.setValue(topKey, *window.top);
    else
        store.remove(topKey); // the next start centres the window again
    store.setValue(leftKey, window.left);
    store.setValue(heightKey, window.height);
    store.setValue(widthKey, window.width);
}

void commit(QSettings& store) {
    store.sync();
    if (store.status() != QSettings::NoError)
        throw TarnbyError(StringTable::cannotSaveSettings().arg(store.fileName()));
}

} // namespace

namespace SettingsStore {

ReadResult read() {
    return read(openStore());
}

ReadResult read(const QSettings& store) {
    ReadResult result;
    StoredSettings& settings = result.settings;

    // Each value on its own: one that cannot be read keeps its default and the rest still count.
    const auto take = [&](const QString& name, auto convert, auto apply) {
        const QVariant value = store.value(name);
        if (!value.isValid())
            return;
        if (const auto converted = convert(value))
            apply(*converted);
        else
            result.unreadable << name;
    };
    readPlacement(take, settings.window);
    take(showHintsKey, toSwitch, [&](bool on) { settings.preferences.showHints = on; });
    take(showInTrayKey, toSwitch, [&](bool on) { settings.preferences.showInTray = on; });
    take(keepRunningInTrayKey, toSwitch,
         [&](bool on) { settings.preferences.keepRunningInTray = on; });
    take(awayAfterMinutesKey, toInteger, [&](int minutes) {
        settings.preferences.awayAfterMinutes =
            std::clamp(minutes, 0, Preferences::maxAwayAfterMinutes);
    });
    take(yourNameKey, toText, [&](const QString& name) { settings.preferences.yourName = name; });
    // Bounded as the Preferences dialog bounds it: 5 or 999999 places would print 20.33333 or
    // 20.333333333333332 as money.
    take(decimalPlacesKey, toInteger, [&](int places) {
        settings.preferences.decimalPlaces =
            std::clamp(places, Preferences::minDecimalPlaces, Preferences::maxDecimalPlaces);
    });
    take(defaultHourlyRateKey, toRate,
         [&](Currency rate) { settings.preferences.defaultHourlyRate = rate; });
    QStringList recent;
    for (int index = 0; index < RecentLogs::maximum; ++index)
        take(recentLogKey(index), toPath, [&](const QString& path) { recent << path; });
    settings.recentLogs = RecentLogs(recent).paths(); // each log once
    take(lastFolderKey, toPath, [&](const QString& folder) { settings.lastFolder = folder; });
    return result;
}

void write(const StoredSettings& settings) {
    QSettings store = openStore();
    write(settings, store);
}

void write(const StoredSettings& settings, QSettings& store) {
    const WindowPlacement& window = settings.window;
    const Preferences& preferences = settings.preferences;
    writePlacement(store, window);
    store.setValue(showHintsKey, preferences.showHints ? 1 : 0);
    store.setValue(showInTrayKey, preferences.showInTray ? 1 : 0);
    store.setValue(keepRunningInTrayKey, preferences.keepRunningInTray ? 1 : 0);
    store.setValue(awayAfterMinutesKey, preferences.awayAfterMinutes);
    store.setValue(yourNameKey, preferences.yourName);
    store.setValue(decimalPlacesKey, preferences.decimalPlaces);
    store.setValue(defaultHourlyRateKey, rateToBytes(preferences.defaultHourlyRate));
    for (int index = 0; index < RecentLogs::maximum; ++index) {
        if (index < settings.recentLogs.size())
            store.setValue(recentLogKey(index), settings.recentLogs.at(index));
        else
            store.remove(recentLogKey(index));
    }
    if (settings.lastFolder.isEmpty())
        store.remove(lastFolderKey);
    else
        store.setValue(lastFolderKey, settings.lastFolder);
    commit(store);
}

QString location() {
    return openStore().fileName();
}

SummarySettings readSummary() {
    QSettings store = openStore();
    store.beginGroup(summaryGroup);
    SummarySettings settings;
    const auto take = [&](const QString& name, auto convert, auto apply) {
        if (const auto converted = convert(store.value(name)))
            apply(*converted);
    };
    readPlacement(take, settings.window);
    take(periodKey, toInteger, [&](int period) {
        if (period >= int(SummaryPeriod::Day) && period <= int(SummaryPeriod::Year))
            settings.period = SummaryPeriod(period);
    });
    return settings;
}

void writeSummary(const SummarySettings& settings) {
    QSettings store = openStore();
    store.beginGroup(summaryGroup);
    writePlacement(store, settings.window);
    store.setValue(periodKey, int(settings.period));
    store.endGroup();
    commit(store);
}

} // namespace SettingsStore
