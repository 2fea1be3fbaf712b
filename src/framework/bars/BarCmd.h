#pragma once
// The built-in description of one tool-bar or status-bar object, as owners
// of bars lay out their tables, and the command pairs (command id, button id)
// of the tool-bar customisation.
#include <QColor>

#include <cstdint>

enum BarCmdKind : std::int16_t {
    kBarPushText = 0, kBarStickyText = 1,
    kBarPushBmp = 2, kBarStickyBmp = 3, kBarLatchBmp = 4,
    kBarTextPlain = 5, kBarTextSunken = 6, kBarTextRaised = 7,
};

// Command ids go past 32767 (the Window and View commands), so they are held unsigned.
struct BarCmd {
    unsigned commandId;   // 0: the entry is ignored
    std::int16_t kind;
    const char* text = "";
    const char* label = "";
    QRgb colour = 0;
    std::uint16_t bitmapId = 0;
    std::uint16_t separators = 0;
};

struct BarCmdPair {
    unsigned commandId;
    std::int16_t buttonId;
};
