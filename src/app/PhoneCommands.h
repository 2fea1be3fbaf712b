#pragma once
// The dialler's and the phone log's commands of the main menu and tool bar,
// as one table: Dialer, Answer Call, Phone Log Setup and Dial Setup.
class QWidget;

// True when the command is one of them (then it has run).
bool RunPhoneCommand(unsigned commandId, QWidget* parent);
// True when the command is one of them; enabled is then set.
bool UpdatePhoneCommand(unsigned commandId, bool& enabled);
