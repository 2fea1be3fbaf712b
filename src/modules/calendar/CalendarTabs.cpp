/*
 * Lets an activity be dropped on a calendar's tab to copy or move it there. The drag source's
 * messages arrive in event, which turns the mouse position into an x within the strip and passes
 * it to CanDropAt or DropAt; their yes or no goes back as the message result.
 */
#include "modules/calendar/CalendarTabs.h"

#include "util/AppIdentity.h"
#include "framework/base/WinMessageEvent.h"
#include "modules/calendar/ActivityTransfer.h"
#include "modules/calendar/AgendaVol.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

// Directory, last extension and case do not count: "data/Work.dbf" and "private/work.idx" are the
// same calendar.
bool IsSameCalendarFile(const QString& a, const QString& b)
{
    return QFileInfo(a).completeBaseName().compare(QFileInfo(b).completeBaseName(), Qt::CaseInsensitive) == 0;
}

CalendarTabs::CalendarTabs(QWidget* parent)
    : FolderTabs(parent)
{
}

bool CalendarTabs::CanDropAt(int x, Volume& source, bool bReminder)
{
    // Call backs and birthdays are reminder rows, not activities, so a tab refuses them.
    if (bReminder)
        return false;
    const int index = TabFromX(x, true);
    if (index < 0)
        return false;
    return !IsSameCalendarFile(GetTabFolderName(index), source.GetName());
}

bool CalendarTabs::DropAt(int x, Volume& source, bool bReminder, bool bMove)
{
    if (bReminder || !AgendaVol::IsAgendaTable(source))
        return false;
    const int index = TabFromX(x, false);
    if (index < 0)
        return false;
    const QString text = FormatResString(bMove ? kMoveQuestionId : kCopyQuestionId,
                                         LoadResString(kActivityNounId).toUtf8().constData(),
                                         source.GetTitle().toUtf8().constData(),
                                         GetTabText(index).toUtf8().constData());
    if (ShowMessageBox(MB_OKCANCEL | MB_ICONQUESTION, AppIdentity::Title(), text) != IDOK)
        return false;
    // The cast relies on the IsAgendaTable test at the top. Only kDone counts as success.
    return TransferActivity(static_cast<AgendaVol&>(source), GetTabFolderName(index), bMove) == TransferResult::kDone;
}

bool CalendarTabs::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        const unsigned id = message->Message();
        if ((id == kMsgItemDragOver || id == kMsgItemDropped) && message->Pointer()) {
            // The pointer must be a Volume: the cast cannot check it, and event has only ruled out
            // null.
            auto& source = *static_cast<Volume*>(message->Pointer());
            const bool bReminder = message->WParam() != 0;
            const int x = mapFromGlobal(QCursor::pos()).x();
            const bool bMove = QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
            const bool bAnswer = id == kMsgItemDragOver ? CanDropAt(x, source, bReminder)
                                                        : DropAt(x, source, bReminder, bMove);
            message->SetResult(bAnswer ? 1 : 0);
            return true;
        }
    }
    return FolderTabs::event(event);
}
