#pragma once
// What the table layer needs of the user interface while it works: the wait
// status of a search or an index build, the busy dialog of a long copy with
// its Cancel, the break-off test of a scan, and the internal mode that shows
// hidden fields. The framework registers its implementation at start-up;
// without it the layer works silently, nothing is cancelled and no hidden
// field is shown.
#include "util/Seam.h"

#include <QString>

#include <cstdint>
#include <memory>

class DbProgress {
public:
    // Lives as long as the wait status is shown.
    class Wait {
    public:
        virtual ~Wait() = default;
    };
    // Lives as long as the busy dialog's scope.
    class Busy {
    public:
        virtual ~Busy() = default;
        // Shows the text with the current step count, then counts one step.
        virtual void Step() = 0;
        // Lets the dialog work and answers whether Cancel was pressed.
        virtual bool IsCancelled() = 0;
        // How far the work is, where it knows (bytes of a file read of its
        // total); the dialog may show it beside the step count.
        virtual void SetPosition(std::int64_t done, std::int64_t total) { (void)done; (void)total; }
    };

    virtual ~DbProgress() = default;
    // The wait cursor and the status text of the string id (0: the general
    // "Working.  Please wait...").
    virtual std::unique_ptr<Wait> BeginWaitStatus(unsigned stringId);
    // The busy dialog with a printf text into which the step count goes; shows step 1.
    virtual std::unique_ptr<Busy> BeginBusy(const QString& text);
    // Whether the user asked to break off a scan.
    virtual bool CheckUserAbort() { return false; }
    // Drops keystrokes typed ahead of a scan.
    virtual void DiscardKeyMessages() {}
    virtual bool IsInternalMode() { return false; }
};

// The silent default (Seam<DbProgress>::Set registers another).
template <> DbProgress& Seam<DbProgress>::Default();
