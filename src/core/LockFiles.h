#pragma once

#include <QByteArrayView>
#include <QString>

/// What the program needs to know of a lock file made by QLockFile beyond what QLockFile tells:
/// whether its content names its owner, and whether a running program still holds it. QLockFile
/// takes over a lock only when it can name its owner and sees that the owner has ended; a lock
/// left empty by a power cut, or overwritten, would be held by nobody for ever.
namespace LockFiles {

/// The content names its owner as QLockFile writes it: a process number on the first line.
bool namesItsOwner(QByteArrayView content);

/// Removes the lock file at `path` when no running program holds it (QLockFile's owner holds the
/// file itself locked for as long as it runs) and gives whether it did. A file that cannot be
/// opened stays: who holds it cannot be told.
bool removeIfUnheld(const QString& path);

} // namespace LockFiles
