#pragma once
// The dialler's and the phone log's commands of the main menu and tool bar,
// as rows of the application's command table: Dialer, Answer Call, Phone Log
// Setup and Dial Setup (the Phone Log module gives them, ViewModule::commands).
#include "app/MainApp.h"

std::span<const CommandRow<MainApp>> PhoneCommands();
