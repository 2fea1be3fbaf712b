#pragma once
// An activity copied or moved into another calendar's table. The copy takes
// the activity's links along (not the link to its own reminder row: the copy
// gets a reminder row of its own); a move whose delete of the source fails
// deletes the copy again, so that the activity never stands in both
// calendars.
#include <QString>

class AgendaRec;
class AgendaVol;

enum class TransferResult {
    kDone,
    kTargetRefused,   // the target's file is not a table of the data directory
    kTargetFailed,    // the target's table did not open
    kCopyFailed,      // the copy (or a link of it) could not be written; nothing changed
    kDeleteFailed,    // a move's delete of the source failed; the copy is gone again
};

// The source stands on the activity. targetFile: the folder's "File Name".
TransferResult TransferActivity(AgendaVol& source, const QString& targetFile, bool bMove);
// The activity in the buffer into the table at targetPath (a path the caller
// trusts); its table stands on its row, which a move deletes. The buffer may
// hold a new moment not written yet: with bRetimeReminder the copy's
// reminder row is set to remind of it. The windows are told when it is done.
TransferResult TransferActivityToTable(AgendaRec& activity, const QString& targetPath, bool bMove,
                                       bool bRetimeReminder);
