#pragma once
// The main frame's tool bar: a SuperBar whose module buttons take what is
// dragged onto them. Calendar items and record rows are accepted by the
// tables below; every other button, and every other drag, is the SuperBar's
// (files from a file manager go to the frame, not to a button).
//
// Record rows arrive as RecordRowsMime data. A button of a module that is
// not part of the program refuses them; the rows of another program reach
// only the module buttons (the SuperBar's own buttons act on this program's
// active window, which does not hold them).
#include "browser/base/RecordRowsMime.h"
#include "framework/bars/SuperBar.h"

class QMimeData;

class ModuleToolBar final : public SuperBar {
public:
    ModuleToolBar();

    // A calendar item dragged from the calendar's lists and grids.
    enum class CalendarItem { Activity, CallBack };
    // Whether the button takes the item.
    static bool AcceptsCalendarItem(unsigned commandId, CalendarItem item);

    // Record rows dragged from a grid: Accept or Refuse by the table, or
    // AsSuperBar for a button the table does not name.
    enum class RowsAnswer { Accept, Refuse, AsSuperBar };
    static RowsAnswer AcceptsRecordRows(unsigned commandId, int sourceViewType, int selectedRows);

    // The module a button makes records of (-1: none), and whether the
    // program's modules can take the rows there now.
    static int TargetViewType(unsigned commandId);
    static bool CanDropRecordRows(unsigned commandId, const RecordRows& rows);
    // Carries out a drop on a module button, after repeating the acceptance
    // test (nothing happens when it fails); true when something was made.
    static bool DropRecordRows(unsigned commandId, const RecordRows& rows, QWidget* parent);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Whether the drag may be dropped at the screen point; its button.
    bool MayDrop(const QMimeData* mime, QPoint screenPoint, unsigned& commandId);
};
