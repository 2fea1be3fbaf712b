#pragma once
// The small bar above a browse view's grid: the tag buttons, the Layout and
// Sort buttons and the rows text in a row. Every browse window has one, and
// making its widgets, polishing them, giving each its accessible object and
// taking them down again cost more than the rest of the view over its grid.
// A closing view hands its bar back instead; the next view of the same tools
// takes it as it was made: its own widgets enabled and released, anything
// another room added to it (the folder browser's folder button) gone, its
// texts set again by the view. A bar the user hid, or one past the few kept,
// goes with its view.
//
// The bar's buttons find their view when clicked (ViewOf): a kept bar's
// clicks reach no view, and a taken bar's reach the view that took it.
#include <QPointer>
#include <QWidget>

#include <vector>

class BrowseView;
class QHBoxLayout;

class BrowseBar : public QWidget {
public:
    // A kept bar of those tools, now a child of view (bNew false), or a new
    // empty one with its row (bNew true) that the caller fills and then
    // marks with SetFilled.
    [[nodiscard]] static BrowseBar* Take(QWidget& view, const void* tools, bool& bNew);
    // Called by the view as it goes, before its children are deleted.
    static void Keep(BrowseBar* bar);
    // The view the widget's bar sits in; none while the bar is kept.
    [[nodiscard]] static BrowseView* ViewOf(const QWidget* barWidget);

    QHBoxLayout& Row() const { return *m_row; }
    // What the bar holds now is its own and stays with it.
    void SetFilled();

private:
    BrowseBar(QWidget& view, const void* tools);
    void Reset();
    // The bar's widgets, those inside them too (Reset has removed the others).
    [[nodiscard]] std::vector<QWidget*> OwnWidgets() const;

    const void* m_tools;
    QHBoxLayout* m_row;
    std::vector<QPointer<QWidget>> m_own;
};
