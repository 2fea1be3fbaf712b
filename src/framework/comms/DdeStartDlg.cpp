/*
 * Shows the start notice in a window: Show creates it, fills in title and program name and lets it
 * paint, and its true lets Connect go on to start the program.
 */
#include "framework/comms/DdeStartDlg.h"

#include "util/AppIdentity.h"

#include <QCoreApplication>

namespace {

constexpr CtrlSpec kStartControls[] = {
    {14020, CtrlKind::Label, "Loading application:", 0, 0, 0, 0},
    {kIdDdeStartProgram, CtrlKind::Label, "", 0, 0, 1, 0},
    {14021, CtrlKind::Label, "Please Wait...", 0, 0, 2, 0},
};
constexpr DialogTemplate kStartTemplate {14140, "", kStartControls};

} // namespace

DdeStartDlg::DdeStartDlg() : Dialog(GetModalOwner(nullptr), kStartTemplate, true) {}

bool DdeStartDlg::Show(const QString& program)
{
    Create();
    setWindowTitle(AppIdentity::Title());
    SetItemText(kIdDdeStartProgram, program);
    show();
    QCoreApplication::processEvents();   // painted before the program starts
    return true;
}

void DdeStartDlg::Close()
{
    // Only hidden; the object lasts until its owner destroys it.
    hide();
}
