/*
 * Reads and writes the automatic reminder option in the INI section that the user captions also
 * share.
 */
#include "modules/todos/TodosSettings.h"

#include "util/Profile.h"

QString TodoListSection() { return QStringLiteral("To-Do List"); }

int GetReminderForNewTodos() { return GetIniInt(TodoListSection(), QStringLiteral("ReminderForNewTodos"), 0); }

bool SetReminderForNewTodos(int value)
{
    return WriteIniInt(TodoListSection(), QStringLiteral("ReminderForNewTodos"), value);
}
