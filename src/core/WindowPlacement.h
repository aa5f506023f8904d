#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

/// The main window's place on the desktop as the settings keep it: the position of its frame
/// and the size of its inside, in pixels of the virtual desktop.
struct WindowPlacement {
    // The window design's place, for whatever the settings do not hold.
    static constexpr int designLeft = 214;
    static constexpr int designWidth = 600;
    static constexpr int designHeight = 384;

    /// None when nothing is stored: the window then opens centred.
    std::optional<int> top;
    int left = designLeft;
    int height = designHeight;
    int width = designWidth;

    /// This placement, or the default one (the design's size, centred) when its size cannot fit
    /// on `screens` together: a size larger than the desktop (a damaged setting, 2147483647) is
    /// none the user chose, and a window that large cannot be seen whole, nor moved or sized back.
    WindowPlacement fittedTo(const QList<QRect>& screens) const;

    /// Where the window opens: its frame's top-left corner and its inside size, never below
    /// `minimumSize`. A size that cannot fit (see fittedTo()) gives the default placement. It
    /// opens centred on the primary screen when no top edge is stored, and also when the stored
    /// place cannot be reached on any of `screens` (a monitor has gone since, or the position is
    /// beyond any desktop), so it never opens where the user cannot see it. Screens are their
    /// available areas.
    QRect openingGeometry(QSize minimumSize, const QList<QRect>& screens,
                          const QRect& primaryScreen) const;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};
