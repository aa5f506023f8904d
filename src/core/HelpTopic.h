#pragma once

#include <QList>
#include <QString>

#include <optional>

/// The topics of the program's help, numbered by their help context: every window and dialog
/// that has help names its topic by one of these numbers.
enum class HelpTopic {
    MainWindow = 3,
    Preferences = 4,
    EditEvent = 5,
    Save = 6,   // Save, Save As and the save dialog
    Open = 7,   // Open and the open dialog
    Print = 8,  // Print, Print Setup and their dialogs
    Export = 9, // Export and the export dialog
    Summary = 10,
};

namespace HelpTopics {
/// The name of the widget property that carries a window's help context (an int); F1 looks for
/// it on the focused widget and its parents.
inline constexpr char contextProperty[] = "helpContext";

/// The help's contents page, relative to the help folder.
inline const QString contentsPage = QStringLiteral("index.html");

/// Every topic, in context order.
QList<HelpTopic> all();

/// The topic of a help context number, or none for a number without a topic.
std::optional<HelpTopic> fromContext(int context);

constexpr int context(HelpTopic topic) {
    return static_cast<int>(topic);
}

/// The topic's page, relative to the help folder.
QString page(HelpTopic topic);
} // namespace HelpTopics
