#pragma once

#include <QString>

#include <cstdint>

/// What tells one version of a file from another without reading it: the file it is (device
/// and inode, new when a program replaces the file whole), its size and the time it was last
/// written, to the nanosecond.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    /// The stamp of the file at `path` as it is now, links followed; one that does not exist
    /// when there is no such file or it cannot be looked at.
    static FileStamp of(const QString& path);

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
