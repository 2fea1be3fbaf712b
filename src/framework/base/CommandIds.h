#pragma once
// The command ids the program's own classes handle, in one table: menus,
// tool-bar buttons and the handlers all name them from here.

enum CommandId : unsigned {
    // File and Edit
    kCmdSave = 10324, kCmdSaveAs = 10325, kCmdPrint = 10328,
    kCmdEditUndo = 10334, kCmdEditCut = 10335, kCmdEditCopy = 10336, kCmdEditPaste = 10337,
    kCmdEditDelete = 10338, kCmdEditSelectAll = 10339, kCmdInsertDateTime = 10340,
    kCmdFind = 10341, kCmdFindNext = 10342, kCmdReplace = 10343,
    kCmdInsertDate = 10423, kCmdInsertTime = 10424, kCmdEditSpelling = 10461,
    kCmdGridSelectAll = 12835, kCmdTagRow = 12836, kCmdGridCopy = 13899, kCmdGlobalUpdate = 12968,
    // Tools and Options
    kCmdPreferences = 10369, kCmdManageUserLists = 10372,
    kCmdPrintSetup = 13888, kCmdRun = 13891, kCmdCalculator = 13892, kCmdSendMail = 13893,
    kCmdExit = 13896, kCmdPopupCalendar = 13907, kCmdInternalMode = 13919,
    kCmdEditIni = 14087, kCmdCustomizeToolbar = 14093, kCmdPassword = 14148,
    // Window
    kCmdCloseWindow = 13909, kCmdCloseAll = 13910,
    kCmdNewWindow = 57648, kCmdArrange = 57649, kCmdCascade = 57650, kCmdTile = 57651, kCmdSplit = 57653,
    kCmdRefreshWindow = 13908,
    // View: the bars
    kCmdToolBar = 59392, kCmdStatusBar = 59393, kCmdTodayBar = 59402,
    // Help
    kCmdHelpIndex = 13911, kCmdHelpKeyboard = 13912, kCmdHelpOnHelp = 13914, kCmdHelpSearch = 13915,
    kCmdAbout = 13918,
};
