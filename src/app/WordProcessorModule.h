#pragma once
// The Word Processor as the application registers it for view type 6: its
// document, frame and view (a window without a record table of its own).
#include "app/MainApp.h"

ViewModule WordProcessorViewModule();
