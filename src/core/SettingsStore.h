#pragma once

#include "core/LogSummary.h"
#include "core/Preferences.h"
#include "core/WindowPlacement.h"

#include <QString>
#include <QStringList>

class QSettings;

/// Everything the program keeps between runs: the main window's place, the preferences, the
/// logs used last and the folder the file dialogs last showed.
struct StoredSettings {
    WindowPlacement window;
    Preferences preferences;
    /// Most recent first, at most RecentLogs::maximum.
    QStringList recentLogs;
    QString lastFolder;

    friend bool operator==(const StoredSettings&, const StoredSettings&) = default;
};

/// The program's settings in the user's own store (organisation "Veldmark", application
/// "Tarnby": a file in the user's config folder on Linux, the registry on Windows). They are
/// read once at start-up and written once at a normal close.
namespace SettingsStore {

inline const QString organisation = QStringLiteral("Veldmark");
inline const QString application = QStringLiteral("Tarnby");

struct ReadResult {
    StoredSettings settings;
    /// Names of the values that are stored but could not be read (of the wrong type, a rate
    /// that is not a money amount, a text that cannot be a path); each keeps its value for
    /// nothing stored.
    QStringList unreadable;
};

/// Every value that is missing or unreadable takes its value for nothing stored; a first start
/// reads the defaults. Never throws.
ReadResult read();
/// The same from a store given: the values a settings file or another store holds.
ReadResult read(const QSettings& store);

/// Writes every value. Throws TarnbyError, naming the store, when it cannot be written.
void write(const StoredSettings& settings);
/// The same into a store given.
void write(const StoredSettings& settings, QSettings& store);

/// Where the settings live, as the user would look for them.
QString location();

/// The Summary window's own settings, kept beside the main window's: its place (none stored:
/// it opens centred) and the period it groups by.
struct SummarySettings {
    WindowPlacement window;
    SummaryPeriod period = SummaryPeriod::Month;

    friend bool operator==(const SummarySettings&, const SummarySettings&) = default;
};
/// A value that is missing or cannot be read keeps its value for nothing stored. Never throws.
SummarySettings readSummary();
/// Throws TarnbyError, naming the store, when it cannot be written.
void writeSummary(const SummarySettings& settings);

} // namespace SettingsStore
