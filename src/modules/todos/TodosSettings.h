#pragma once
// The [To-Do List] settings of the private INI file.
#include <QString>

QString TodoListSection();   // "To-Do List"
// ReminderForNewTodos, default 0.
int GetReminderForNewTodos();
bool SetReminderForNewTodos(int value);
