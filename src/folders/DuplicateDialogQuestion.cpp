/*
 * Forwards to the global function; without the leading :: the member would call itself.
 */
#include "folders/DuplicateDialogQuestion.h"

#include "folders/ShowDuplicatesDlg.h"

int DuplicateDialogQuestion::CheckDuplicateRecord(Volume& volume, Record& record)
{
    return ::CheckDuplicateRecord(volume, record);
}
