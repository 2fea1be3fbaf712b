#pragma once
// The Phone Log as the application registers it for view type 7: its
// document and window, and its PHONELOG table for the actions on linked
// calls, with the Call dialog (modal) as its record dialog.
#include "app/MainApp.h"

ViewModule PhoneLogViewModule();
