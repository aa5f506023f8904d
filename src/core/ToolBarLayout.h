#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

/// The user's arrangement of the tool bar: its items in order, named by their actions' object
/// names with `separator` between groups, and whether the buttons show captions.
struct ToolBarLayout {
    static inline const QString separator = QStringLiteral("-");

    QStringList items;
    bool showCaptions = false;

    friend bool operator==(const ToolBarLayout&, const ToolBarLayout&) = default;

    /// The items that can be placed among the `available` action names: names the program no
    /// longer has and second copies of an action are left out, and so are separators at
    /// either end or next to another separator.
    QStringList placeableItems(const QStringList& available) const;
};

/// The tool bar layout file: the program's name with ".set", in the user's configuration
/// folder. A file that cannot be read or written is passed over, never an error.
class ToolBarLayoutFile {
public:
    /// The file's full path for this program and user.
    static QString defaultPath();

    /// The layout stored in the file, or none when it is missing, unreadable or not a layout.
    /// Only a regular file (or a link to one) is read, never a pipe or a device, which could
    /// keep the start waiting.
    static std::optional<ToolBarLayout> read(const QString& path);
    /// The layout the file's bytes hold, or none when they hold none.
    static std::optional<ToolBarLayout> fromBytes(QByteArrayView bytes);
    /// The file's bytes for the layout.
    static QByteArray toBytes(const ToolBarLayout& layout);

    /// Stores the layout, creating the folder when needed; false when it cannot be written,
    /// in which case any previous file is left as it was.
    static bool write(const QString& path, const ToolBarLayout& layout);
};
