#pragma once
// The list inside a pop-up of calendar items: its items and volume are the
// pop-up's; it closes the pop-up when it loses the focus or on Esc, and
// hands Enter, Delete and the right button to it.
#include "modules/calendar/views/ItemListBox.h"

class ItemPopup;

class PopupItemList : public ItemListBox {
public:
    static constexpr unsigned kId = 1200;

    explicit PopupItemList(ItemPopup& popup) : m_popup(popup) {}

    AgendaVol* GetVolume() const override;
    const std::vector<CalendarItem>& GetItems(int key) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ItemPopup& m_popup;
};
