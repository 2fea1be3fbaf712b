#pragma once
// The sixteen standard colours (names: string-table texts 13958 to 13973)
// as COLORREF values 0x00BBGGRR.
#include <QColor>

#include <cstdint>

constexpr int kStdColorCount = 16;

constexpr std::uint32_t MakeColorRef(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}
inline QColor ColorFromRef(std::uint32_t ref) { return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); }

// An index of 16 or more is an internal error ("eColor < DIM(GadwColors)").
std::uint32_t GetStdColor(int index);
// The first standard colour equal to it; 0 (black) when none is.
int GetStdColorIndex(std::uint32_t colour);
// The first standard colour that differs from it: black, or maroon for black.
std::uint32_t GetOtherStdColor(std::uint32_t colour);
QString GetStdColorName(int index);
