#pragma once
// The Document Manager as the application registers it for view type 5: its
// document and window, the files dropped on the main window, and its FILEMGT
// tables for the actions on linked documents, with the Document dialog as
// its record dialog.
#include "app/MainApp.h"

// Registers the Document Manager's menu; answers what the application takes.
ViewModule DocumentManagerViewModule();
