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
// advice about the open-file limit in a plain box and false.
bool CheckFileHandlesReserved();
bool CheckTextStreamsReserved();
