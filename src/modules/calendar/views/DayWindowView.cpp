#include "modules/calendar/views/DayWindowView.h"

#include "framework/base/WaitCursor.h"
#include "modules/calendar/AgendaDoc.h"
#include "modules/calendar/AgendaVol.h"
#include "modules/calendar/views/CalendarSubViews.h"

#include "framework/base/CommandTable.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/mdi/MenuResource.h"
#include "modules/calendar/views/DayGrid.h"
#include "modules/calendar/views/CalendarMessages.h"
#include "util/Date.h"

#include <QResizeEvent>

namespace {

constexpr MenuItemDef kMenu[] = {
    {0, 0, "&Calendar"},
    {1, 4895, "Goto Y&esterday"},
    {1, 4896, "Goto T&oday"},
    {1, 4897, "Goto Tomo&rrow"},
    {1, 4898, "Goto Pre&vious"},
    {1, 4899, "Goto Ne&xt"},
    {1, 0, ""},
    {1, 4891, "&Accept Changes"},
    {1, 4890, "&Cancel Changes"},
    {1, 0, ""},
    {1, 13908, "&Refresh Window\tF5"},
};

using V = DayWindowView;

bool IsEditing(V& v) { return v.SubView() && v.SubView()->IsEditing(); }
bool IsOn(V& v, int offset) { return v.SubView() && v.SubView()->GetDate() == Date() + offset; }

void SendToGrid(V& v, unsigned message)
{
    if (v.SubView() && v.SubView()->GetDayGrid())
        SendWinMessage(v.SubView()->GetDayGrid(), message);
}

constexpr CommandRow<V> kRows[] = {
    {.id = 4895, .run = [](V& v) { v.GoToDate(Date() - 1); }, .checked = [](V& v) { return IsOn(v, -1); }},
    {.id = 4896, .run = [](V& v) { v.GoToDate(Date()); }, .checked = [](V& v) { return IsOn(v, 0); }},
    {.id = 4897, .run = [](V& v) { v.GoToDate(Date() + 1); }, .checked = [](V& v) { return IsOn(v, 1); }},
    {.id = 4898, .run = [](V& v) { if (v.SubView()) { v.SubView()->GoPrevious(); SetSharedCalendarDate(v.SubView()->GetDate()); } }},
    {.id = 4899, .run = [](V& v) { if (v.SubView()) { v.SubView()->GoNext(); SetSharedCalendarDate(v.SubView()->GetDate()); } }},
    {.id = 4891, .run = [](V& v) { SendToGrid(v, kMsgCalEditAccept); }, .enabled = IsEditing},
    {.id = 4890, .run = [](V& v) { SendToGrid(v, kMsgCalEditCancel); }, .enabled = IsEditing},
    {.id = 13908, .run = [](V& v) { v.Refresh(); }},
};

}   // namespace

DayWindowView::DayWindowView(AgendaDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{

    setObjectName(QStringLiteral("DayWindowView"));
    setFocusPolicy(Qt::StrongFocus);
}

DayWindowView::~DayWindowView()
{
    m_doc.RemoveChangeListeners(this);
    if (m_subView)
        SetSharedCalendarDate(m_subView->GetDate());
}

bool DayWindowView::Create()
{
    auto* volume = dynamic_cast<AgendaVol*>(m_doc.GetVolume());
    if (volume == nullptr)
        return false;
    m_subView = CreateCalendarSubView(CalendarViewKind::Day, this, GetSharedCalendarDate(), volume);
    if (!m_subView)
        return false;
    m_subView->setGeometry(rect());
    m_subView->show();
    m_doc.AddChangeListener(this, [this](const QString&) { Refresh(); });
    return true;
}

void DayWindowView::Refresh()
{
    if (!m_subView)
        return;
    WaitCursor wait;
    if (Volume* volume = m_doc.GetVolume())
        (void)volume->Refresh();
    m_subView->Reload();
}

void DayWindowView::GoToDate(const Date& date)
{
    if (!m_subView)
        return;
    m_subView->GoToDate(date, true);
    SetSharedCalendarDate(m_subView->GetDate());
}

bool DayWindowView::OnCommand(const CommandRecord& command)
{
    return RunCommand<V>(kRows, *this, command.id);
}

bool DayWindowView::OnUpdateCommand(CommandUI& ui) { return UpdateCommand<V>(kRows, *this, ui); }

void DayWindowView::AddCommandIds(std::vector<unsigned>& ids) { AppendCommandIds<V>(kRows, ids); }

void DayWindowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_subView)
        m_subView->setGeometry(rect());
}

void DayWindowView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_subView)
        m_subView->setFocus(Qt::OtherFocusReason);
}

QWidget* MakeDayWindowView(Document* document, QWidget* parent)
{
    auto* doc = dynamic_cast<AgendaDoc*>(document);
    if (doc == nullptr || doc->GetVolume() == nullptr)
        return nullptr;
    auto view = std::make_unique<DayWindowView>(*doc, parent);
    if (!view->Create())
        return nullptr;
    return view.release();
}

void RegisterDayWindowMenu()
{
    // The Calendar window's own menu, when it exists, is the one kept.
    if (!HasMenuResource(DayWindowView::kMenuId))
        RegisterMenuResource(DayWindowView::kMenuId, kMenu);
}
