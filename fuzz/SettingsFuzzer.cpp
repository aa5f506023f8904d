// Feeds arbitrary bytes to the settings store as the settings file it reads at every start, then
// works out what the start makes of them: the window's place on a desktop and the rate box's
// text. Whatever the file holds, each value reads or is passed over; what was read, written back,
// reads the same and nothing of it is passed over.
#include "FuzzSettings.h"

#include "core/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// In memory where the system offers it: the settings are written with a sync to the disk, which
// would make each run wait for it.
const QTemporaryDir& folder() {
    static const QTemporaryDir made(QDir(QStringLiteral("/dev/shm")).exists()
                                        ? QStringLiteral("/dev/shm/tarnby-fuzz-XXXXXX")
                                        : QDir::tempPath() + QStringLiteral("/tarnby-fuzz-XXXXXX"));
    return made;
}

QString pathOf(const QString& name) {
    return folder().filePath(name);
}

// The settings keep the files they have read and read one again only when its size or its time
// changed: a file rewritten within the same millisecond at the same size would not be read again.
// A leading empty line, which the file reads past, makes the size differ from the last one.
void writeSettingsFile(const QString& path, QByteArrayView bytes) {
    static qint64 lastSize = -1;
    QByteArray content = bytes.toByteArray();
    if (content.size() == lastSize)
        content.prepend('\n');
    lastSize = content.size();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        std::abort();
}

void checkStart(const StoredSettings& stored, const FormatSettings& settings) {
    const QList<QRect> screens = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    const QRect opening = stored.window.openingGeometry(QSize(300, 200), screens, screens.first());
    if (opening.width() < 300 || opening.height() < 200 || opening.width() > 1920 + 1280)
        std::abort();
    (void)stored.preferences.defaultHourlyRateText(settings);
    // Money is shown with the places the Preferences dialog offers, and no others.
    if (stored.preferences.decimalPlaces < Preferences::minDecimalPlaces ||
        stored.preferences.decimalPlaces > Preferences::maxDecimalPlaces)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const FormatSettings& settings = FuzzSettings::regionFor(data[0]);
    const QString path = pathOf(QStringLiteral("settings.conf"));
    writeSettingsFile(path, QByteArrayView(reinterpret_cast<const char*>(data + 1),
                                           static_cast<qsizetype>(size - 1)));
    const SettingsStore::ReadResult read =
        SettingsStore::read(QSettings(path, QSettings::IniFormat));
    checkStart(read.settings, settings);

    // Written through the settings themselves, which keep what they wrote up to date.
    const QString again = pathOf(QStringLiteral("again.conf"));
    {
        QSettings store(again, QSettings::IniFormat);
        store.clear();
        SettingsStore::write(read.settings, store);
    }
    const SettingsStore::ReadResult reread =
        SettingsStore::read(QSettings(again, QSettings::IniFormat));
    if (!reread.unreadable.isEmpty() || !(reread.settings == read.settings))
        std::abort();
    return 0;
}
