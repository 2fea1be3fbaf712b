#pragma once
// The Phone Book as the application registers it for view type 0: its
// document and window, and its CONTACT tables for the actions on linked
// contacts (a contact is described by its summary and has no date), with
// the Contact dialog as its record dialog, and the Mail Merge Setup command.
#include "app/MainApp.h"

// Registers the Phone Book's menu; answers what the application takes.
ViewModule PhoneBookViewModule();
