#pragma once
// The program's hold on enough open files. Instead of reserving handles, the
// process raises its open-file limit to the hard limit once at start; the
// start-up checks then ask whether that leaves enough descriptors free.
#include <cstdint>

// Descriptors that must be free for the program to start.
inline constexpr std::int64_t kMinFreeFileHandles = 100;

// Raises the soft limit of open files to the hard limit; true when the limit
// is at the hard limit afterwards.
bool FillReserves();
// The descriptors still free under the current limit.
std::int64_t FreeFileHandles();

// Start-up checks: true when at least kMinFreeFileHandles are free, else the
// FILES=100 advice in a plain box and false.
bool CheckFileHandlesReserved();
bool CheckTextStreamsReserved();

// Kept for callers that free a handle around another program's start: with no
// reserve there is nothing to free or take back, and they answer true.
inline bool ReserveFileHandle() { return true; }
inline bool ReleaseFileHandle() { return true; }
inline bool ReserveTextStream() { return true; }
inline bool ReleaseTextStream() { return true; }
