/*
 * Works out the shown status: Completed wins, and a to-do due today stays Pending.
 */
#include "modules/todos/TodoStatus.h"

#include "modules/todos/TodosFields.h"

std::int16_t ShownTodoStatus(std::int16_t stored, const Date& due, const Date& today)
{
    if (stored == kTodoCompleted)
        return kTodoCompleted;
    return due.IsNull() || due >= today ? kTodoPending : kTodoOverdue;
}
