#pragma once
// The To-Do List as the application registers it (view type 1): its menu
// (resource 14610) and the factories of its document, of its window (a
// folder browser: the to-do list pane beside the list) and of its view; and
// the to-do dialog for linked to-dos.
#include "framework/mdi/DocTemplate.h"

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
