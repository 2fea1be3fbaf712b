#pragma once
// An internal error's place: library in bits 31-24, source file in 23-15,
// line in 14-0. Every report site passes its own constant code.
#include <cstdint>

using ErrorCode = std::uint32_t;

// Library numbers of the program's layers.
enum ErrorLibrary : std::uint8_t {
    kLibUtil = 0x2C,
    kLibFramework = 0x36,
    kLibDb = 0x30,
    kLibFolders = 0x28,
    kLibBrowser = 0x32,
    kLibModules = 0x3A,
};

constexpr ErrorCode MakeErrorCode(std::uint32_t library, std::uint32_t file, std::uint32_t line)
{
    return (library & 0xFFu) << 24 | (file & 0x1FFu) << 15 | (line & 0x7FFFu);
}
constexpr std::uint32_t ErrorCodeLibrary(ErrorCode code) { return code >> 24; }
constexpr std::uint32_t ErrorCodeFile(ErrorCode code) { return (code >> 15) & 0x1FFu; }
constexpr std::uint32_t ErrorCodeLine(ErrorCode code) { return code & 0x7FFFu; }
