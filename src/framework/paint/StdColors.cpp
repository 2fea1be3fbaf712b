/*
 * Keeps sixteen fixed colours in one table and finds them by index or by linear search. Colour
 * names are read from the string table in the same order, so a new order here needs the same order
 * there.
 */
#include "framework/paint/StdColors.h"

#include "util/ErrorReport.h"
#include "util/ResString.h"

namespace {

constexpr std::uint32_t GadwColors[kStdColorCount] = {
    MakeColorRef(0, 0, 0),       MakeColorRef(128, 0, 0),   MakeColorRef(0, 128, 0),     MakeColorRef(128, 128, 0),
    MakeColorRef(0, 0, 128),     MakeColorRef(128, 0, 128), MakeColorRef(0, 128, 128),   MakeColorRef(128, 128, 128),
    MakeColorRef(192, 192, 192), MakeColorRef(255, 0, 0),   MakeColorRef(0, 255, 0),     MakeColorRef(255, 255, 0),
    MakeColorRef(0, 0, 255),     MakeColorRef(255, 0, 255), MakeColorRef(0, 255, 255),   MakeColorRef(255, 255, 255),
};
// Text id of entry 0; entry 9, pure red, is named by 13958 + 9 = 13967.
constexpr unsigned kFirstNameId = 13958;

} // namespace

std::uint32_t GetStdColor(int index)
{
    if (index < 0 || index >= kStdColorCount)
        ReportError(MakeErrorCode(kLibFramework, 45, 60), "eColor < DIM(GadwColors)");
    return GadwColors[index];
}

int GetStdColorIndex(std::uint32_t colour)
{
    // The whole 32-bit value must match, so a colour one step off is not found; a result of 0
    // means either black or no match.
    for (int i = 0; i < kStdColorCount; ++i) {
        if (GadwColors[i] == colour)
            return i;
    }
    return 0;
}

std::uint32_t GetOtherStdColor(std::uint32_t colour)
{
    for (std::uint32_t std : GadwColors) {
        if (std != colour)
            return std;
    }
    return GadwColors[0];
}

QString GetStdColorName(int index)
{
    // Unlike GetStdColor, an index out of range gives a plain text here and reports no error.
    return index >= 0 && index < kStdColorCount ? LoadResString(kFirstNameId + static_cast<unsigned>(index))
                                                : QStringLiteral("Unknown");
}
