#pragma once
// The To-Do List as the application registers it (view type 1): its menu
// (resource 14610) and the factories of its document, of its window (a
// folder browser: the to-do list pane beside the list) and of its view; and
// the to-do dialog for linked to-dos.
#include "framework/mdi/DocTemplate.h"

#include <cstdint>

class LinkInfo;
class Volume;

struct TodosModule {
    DocTemplate::DocumentFactory makeDocument;
    DocTemplate::ViewFactory makeView;
    DocTemplate::FrameFactory makeFrame;
};

TodosModule RegisterTodosModule();

QWidget* MakeTodosView(Document* doc, QWidget* parent);

// The to-do dialog on a to-do table: its current to-do, or a new one linked
// to link; true when it changed the table. The windows are told.
bool RunTodoRecordDialog(Volume& table, bool bNew, const LinkInfo* link, QWidget* parent);
// The list's Reminder command on the to-do of the uid in the to-do table at
// path: the to-do dialog at its Reminder page. True when it changed the
// table; a to-do gone meanwhile or a table that is not a to-do list shows
// nothing. The windows are told.
bool RunTodoReminderDialog(const QString& tablePath, std::int32_t uid, QWidget* parent);
