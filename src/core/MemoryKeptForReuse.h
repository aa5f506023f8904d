#pragma once

/// While one lives, memory the program frees is kept for its next use instead of being given back
/// to the system at once. Work that frees and takes again the same few hundred kilobytes over and
/// over (writing a report page after page) would otherwise get it back fresh each time, a page
/// fault for every four kilobytes, which costs more than the work itself. When it goes, what is
/// free is given back. Only the C library of GNU systems gives the choice; elsewhere it does
/// nothing.
class MemoryKeptForReuse {
public:
    MemoryKeptForReuse();
    ~MemoryKeptForReuse();
    MemoryKeptForReuse(const MemoryKeptForReuse&) = delete;
    MemoryKeptForReuse& operator=(const MemoryKeptForReuse&) = delete;
};
