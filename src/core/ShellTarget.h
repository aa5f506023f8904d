#pragma once

#include <QString>
#include <QUrl>

#include <optional>

/// Decides what the desktop may open for a text the program shows as a link: an existing file,
/// or a web address that carries "www" (in small letters). Anything else opens nothing, so a
/// stray text never reaches the desktop's openers.
class ShellTarget {
public:
    /// The address to open for `text` as given (the caller trims it), or none.
    static std::optional<QUrl> urlFor(const QString& text);
};
