#pragma once
// Widgets a closing window hands back for the next window of their kind to
// take as they are, where making them again would cost more than the rest of
// the window's open (the browse bar, the folder pane). A pool holds a few, in
// a hidden window of its own; one the user hid goes with its window (the next
// window's shows), and so does any past the few kept or handed back while the
// program closes. Widgets never outlive the application they were made in:
// a pool finding another application forgets what it held.
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <vector>

// Marks a widget leaving a window that goes, and the widgets in it, as not
// shown, as a hide would leave them, without the hide: moving a shown widget
// hides it first, with a hide event and an accessibility notice for each
// widget in it, only for each to be shown again in the next window, whose
// show shows them (the move itself takes the focus off them). Not while an
// assistive tool listens: it is told of each widget that goes.
void MarkLeavingUnshown(QWidget& widget, const std::vector<QWidget*>& inside);

// Whether the user hid the widget (as against its window being hidden).
[[nodiscard]] bool IsHiddenByUser(const QWidget& widget);

template <class W>
class KeptWidgets {
public:
    // A window or two of a kind are open at a time; a burst of closes beyond
    // this deletes the rest.
    static constexpr std::size_t kMax = 3;

    // The first kept widget for which fits(const W&) holds, out of the pool
    // and without a parent; nullptr if none.
    template <class Fits>
    [[nodiscard]] W* Take(Fits fits)
    {
        Refresh();
        const auto found =
            std::find_if(m_widgets.begin(), m_widgets.end(), [&](const QPointer<W>& kept) { return fits(*kept); });
        if (found == m_widgets.end())
            return nullptr;
        W* widget = *found;
        m_widgets.erase(found);
        return widget;
    }
    // Whether the pool would keep the widget: not hidden by the user, room
    // for it, the program not closing.
    [[nodiscard]] bool Admits(const W& widget)
    {
        Refresh();
        return !IsHiddenByUser(widget) && m_widgets.size() < kMax && !QCoreApplication::closingDown();
    }
    // Keeps a widget the pool admits, its leaving marked with its inside
    // widgets (MarkLeavingUnshown), in the pool's hidden window.
    void Hold(W& widget, const std::vector<QWidget*>& inside)
    {
        if (!m_holder)
            m_holder = new QWidget;
        MarkLeavingUnshown(widget, inside);
        widget.setParent(m_holder);
        m_widgets.emplace_back(&widget);
    }

private:
    void Refresh()
    {
        if (m_app != QCoreApplication::instance()) {
            // Widgets of an application that is gone cannot be deleted any more.
            m_widgets.clear();
            m_holder = nullptr;
            m_app = QCoreApplication::instance();
        }
        std::erase_if(m_widgets, [](const QPointer<W>& kept) { return kept.isNull(); });
    }

    QPointer<QCoreApplication> m_app;
    QWidget* m_holder = nullptr;
    std::vector<QPointer<W>> m_widgets;
};
