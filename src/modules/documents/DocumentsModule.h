#pragma once
// The Document Manager as the application registers it: its menu (resource
// 14614) and the factories of its document and view (in a plain MDI child),
// and the files dropped on the main window, each logged through the
// Document dialog.
#include "framework/mdi/DocTemplate.h"

#include <QStringList>

class QWidget;

struct DocumentsModule {
    DocTemplate::DocumentFactory makeDocument;
    DocTemplate::ViewFactory makeView;
};

// Registers the menu; answers the factories.
DocumentsModule RegisterDocumentsModule();

QWidget* MakeFileMgtView(Document* doc, QWidget* parent);

// The files dropped on the main window, in drop order: the Document dialog
// for a new document on each, the file's path in its File Name box; the
// first dialog closed without storing skips the rest. The Document Manager
// windows re-read when any was stored. Nothing happens when the table does
// not open.
void AddDroppedDocuments(const QStringList& paths, QWidget* mainWindow);
