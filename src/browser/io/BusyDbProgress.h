#pragma once
// The table layer's busy dialog on the framework's busy scope: the step
// count in the text, the position of the work under it and Cancel. The
// wait status and the other questions stay those of the default.
#include "db/DbProgress.h"

class BusyDbProgress : public DbProgress {
public:
    std::unique_ptr<Busy> BeginBusy(const QString& text) override;
};
