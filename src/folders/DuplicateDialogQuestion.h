#pragma once
// The duplicate test's question put to the user through the duplicate
// dialogs; registered by the shared start-up while it runs.
#include "db/DuplicateQuestion.h"

class DuplicateDialogQuestion final : public DuplicateQuestion {
public:
    int CheckDuplicateRecord(Volume& volume, Record& record) override;
};
