/*
 * Fills a combo box with the dial formats and selects one by item data, not by position.
 */
#include "modules/dial/DialFormat.h"

#include "framework/controls/ComboBox.h"

void FillDialFormatList(ComboBox& list)
{
    for (int code = 0; code < DIAL_FORMAT_COUNT; ++code)
        list.AddItem(QString::fromLatin1(kDialFormatNames[code]), static_cast<std::uint32_t>(code));
}

void SelectDialFormat(ComboBox& list, std::uint16_t code)
{
    // The search itself selects a match; code 8, say, finds none.
    if (list.FindItemData(code, true) < 0)
        list.SetCurSel(0);
}
