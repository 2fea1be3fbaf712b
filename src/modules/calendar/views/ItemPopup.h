#pragma once
// A framed pop-up window holding a list of calendar items: over the day grid
// when a clicked slot holds several activities, over a month cell for all the
// items of that day. What it shows, where it goes and what a choice does are
// its owner's (the virtual operations).
#include "modules/calendar/views/CalendarItem.h"

#include <QFrame>

#include <memory>
#include <vector>

class AgendaVol;
class PopupItemList;
struct FontDesc;

class ItemPopup : public QFrame {
public:
    ItemPopup();
    ~ItemPopup() override;

    bool Create(QWidget* parent, unsigned id, const FontDesc& font, bool bAllowDrag);
    PopupItemList& List() { return *m_list; }

    // The largest rectangle the pop-up may cover (empty: none).
    virtual QRect GetAnchorRect() const = 0;
    // Hides it and gives the focus back to its owner.
    virtual void Close() = 0;
    virtual void Place() = 0;
    // Enter or Delete in the list.
    virtual void OnListKey(int key) = 0;
    virtual void OnListRightClick(QPoint global, bool bControl) = 0;
    virtual const std::vector<CalendarItem>& GetItems(int key) const = 0;
    virtual AgendaVol* GetVolume() const = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<PopupItemList> m_list;
};
