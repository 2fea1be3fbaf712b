#pragma once
// One tab of a tab strip: its text (with "&" before its mnemonic), its place,
// its measured text size, its width (-1 automatic) and a value for the owner.
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

// The upper-cased character after the first "&" of the text, 0 when there is
// none or the "&" ends the text.
QChar GetMnemonic(const QString& text);
bool HasMnemonic(const QString& text, QChar c);

struct TabItem {
    TabItem(const QString& itemText, std::uint32_t data, int itemWidth)
        : text(itemText), width(itemWidth), mnemonic(GetMnemonic(itemText)), itemData(data) {}

    QString text;
    QRect rect;             // empty while the tab is not shown
    QSize textSize;         // in the bold font, empty until measured
    int width;              // pixels; -1 = text width + 2 x 14
    QChar mnemonic;
    std::uint32_t itemData;
};
