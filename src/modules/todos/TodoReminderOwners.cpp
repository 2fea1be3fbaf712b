#include "modules/todos/TodoReminderOwners.h"

#include "browser/links/LinkOps.h"
#include "modules/reminders/ReminderTypes.h"
#include "modules/todos/TodosFields.h"
#include "modules/todos/TodosRec.h"
#include "modules/todos/TodosView.h"
#include "modules/todos/TodosVol.h"

#include <functional>

namespace {

// The row's file name is outside input: looked up as a link's table file is,
// and only a table inside the data or private directory is opened.
DbResult ChangeTodo(std::int16_t ownerType, const QString& file, std::int32_t uid,
                    const std::function<DbResult(TodosRec&)>& change)
{
    if (ownerType != kOwnerTodo || file.isEmpty() || uid <= 0)
        return kDbOk;
    const QString path = ResolveLinkFile(TodosVol::kViewType, file);
    if (path.isEmpty() || !IsAllowedLinkPath(path))
        return kDbOk;
    TodosVol todos(path);
    if (!todos.TableExists() || !todos.Open())
        return kDbOk;
    TodosRec todo(todos);
    DbResult r = kDbOk;
    if (todos.FindUid(uid) == 0 && todo.Read() == kDbOk) {
        r = change(todo);
        if (r == kDbOk)
            r = todo.Modify();
    }
    (void)todos.Close();   // a short-lived cursor; a failure is reported inside
    if (r == kDbOk)
        NotifyTodosChanged(nullptr);
    return r;
}

}  // namespace

DbResult TodoReminderOwners::ClearReminderField(std::int16_t ownerType, const QString& ownerFile,
                                                std::int32_t ownerUid)
{
    return ChangeTodo(ownerType, ownerFile, ownerUid, [](TodosRec& t) { return t.SetLong(FID_TODOS_REMINDER, 0); });
}

DbResult TodoReminderOwners::MoveOwnerToDate(std::int16_t ownerType, const QString& ownerFile, std::int32_t ownerUid,
                                             const Date& date, const Time&)
{
    return ChangeTodo(ownerType, ownerFile, ownerUid, [&](TodosRec& t) { return t.SetDate(FID_TODOS_DUE_DATE, date); });
}
