#pragma once
// The bar above a browse view's grid: the tools' tag buttons, the Layout and
// Sort buttons and the rows text, in one row. Its buttons send their commands
// to the view the bar sits in, so a bar can move from view to view: a view
// that closes inside a shown window leaves its bar there, hidden, and the next
// view to open takes it, rather than making, polishing, laying out and
// destroying the bar's eight widgets once per window. One bar is kept at a
// time, and it goes with the window that keeps it; views open side by side
// each have their own.
#include <QList>
#include <QWidget>

class BrowseView;
class BrowseViewTools;
class QLabel;

class BrowseBar : public QWidget {
public:
    // The kept bar moved into the view (its buttons enabled, the bar shown),
    // or a new one when none is kept or it was made with other tools.
    static BrowseBar* Make(BrowseView& view, BrowseViewTools& tools);
    // The view the bar sits in; none while it is kept.
    static BrowseView* ViewOf(const QWidget* bar);

    // The view is going: unless a bar is kept already, the bar drops the
    // widgets others added to it and waits hidden in the view's window, when
    // that window is another and shown; otherwise it goes with the view.
    void Leave(BrowseView& view);

    QLabel& RowsText() const { return *m_rowsText; }

private:
    BrowseBar(BrowseView& view, BrowseViewTools& tools);

    BrowseViewTools& m_tools;
    QLabel* m_rowsText = nullptr;
    // The bar's own widgets; any other child was added by the bar's window.
    QList<QWidget*> m_own;
};
