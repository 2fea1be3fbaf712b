/*
 * Frames a calendar item list and keeps it filling the frame; Create must succeed before List is
 * used, since the list does not exist until then.
 */
#include "modules/calendar/views/ItemPopup.h"

#include "framework/base/ControlId.h"
#include "modules/calendar/views/PopupItemList.h"

#include <QResizeEvent>

ItemPopup::ItemPopup() = default;
ItemPopup::~ItemPopup() = default;

bool ItemPopup::Create(QWidget* parent, unsigned id, const FontDesc& font, bool bAllowDrag)
{
    setParent(parent);
    SetControlId(this, id);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    m_list = std::make_unique<PopupItemList>(*this);
    if (!m_list->Create(this, PopupItemList::kId, font, bAllowDrag))
        return false;
    hide();
    return true;
}

void ItemPopup::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // A resize can arrive before Create has made the list; contentsRect leaves the frame's border
    // uncovered.
    if (m_list) {
        m_list->setGeometry(contentsRect());
        m_list->repaint();
    }
}
