#pragma once

#include <QString>
#include <QStringList>

/// Rules for the paths of files the program remembers: which file a path names, and which texts
/// read back from the settings can be a path at all.
namespace FilePaths {

/// The longest path kept: longer ones are no path any system opens.
inline constexpr qsizetype maximumLength = 4096;

/// The text that names one file however its path is written: the canonical path when the file
/// exists (links, "." and ".." resolved), its absolute, cleaned path when it does not.
QString identity(const QString& path);
/// Whether two paths name the same file: for files that exist, the same file on the same device
/// (a hard link, a folder through a bind mount); else the same identity(). An empty path names
/// none.
bool isSameFile(const QString& one, const QString& other);

/// Whether a text kept in the settings can be the path of a file or folder: absolute, not
/// longer than maximumLength, and free of control characters (a line break, a NUL).
bool isUsableStoredPath(const QString& text);

/// The first of `folders` that is an existing folder, or an empty text when none is.
QString firstExistingFolder(const QStringList& folders);

} // namespace FilePaths
