/*
 * Turns text into something to open: an existing file that is not a folder becomes a local-file
 * URL, text containing "www" is read as user input, and anything else yields nothing.
 */
#include "core/ShellTarget.h"

#include <QFileInfo>

std::optional<QUrl> ShellTarget::urlFor(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    const QFileInfo file(text);
    if (file.exists() && !file.isDir())
        return QUrl::fromLocalFile(file.absoluteFilePath());
    if (!text.contains(QStringLiteral("www"), Qt::CaseSensitive))
        return std::nullopt;
    const QUrl url = QUrl::fromUserInput(text);
    if (!url.isValid())
        return std::nullopt;
    return url;
}
