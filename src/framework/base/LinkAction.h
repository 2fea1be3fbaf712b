#pragma once
// What the application does with a linked record (WinApp::HandleLinkAction).
enum LinkAction : int {
    kLinkFillInfo = 0,      // the descriptor's description and notes from the record
    kLinkStoreNotes = 2,    // the descriptor's notes into the record
    kLinkDeleteRecord = 4,
    kLinkEditNotes = 5,
    kLinkOpenRecord = 6,    // the record in its module's record dialog
    kLinkDropTables = 7,    // the tables opened for the requests go
};
