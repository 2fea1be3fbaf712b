#pragma once
// Command ids that the framework's own classes handle.

enum CommandId : unsigned {
    kCmdSave = 10324, kCmdSaveAs = 10325, kCmdPrint = 10328,
    kCmdEditUndo = 10334, kCmdEditCut = 10335, kCmdEditCopy = 10336, kCmdEditPaste = 10337,
    kCmdEditDelete = 10338, kCmdEditSelectAll = 10339, kCmdInsertDateTime = 10340,
    kCmdFind = 10341, kCmdFindNext = 10342, kCmdReplace = 10343,
    kCmdInsertDate = 10423, kCmdInsertTime = 10424, kCmdEditSpelling = 10461,
    kCmdGridSelectAll = 12835, kCmdGridCopy = 13899,
    kCmdHelpIndex = 13911, kCmdHelpKeyboard = 13912, kCmdHelpOnHelp = 13914, kCmdHelpSearch = 13915,
};
