/*
 * Runs a dialog whose pages take turns in one area under a tab strip. m_pages and the tabs of
 * m_tabs run in parallel, index by index, and a page's controls are made when SelectPage first
 * shows it, so loading, checking and saving pass over pages not yet created. A change of tab
 * starts in the strip, which sends kMsgTabLeaving and then kMsgTabChosen to event(): the first
 * lets the old page refuse, the second selects the new one. Keys come in through one filter on the
 * application that hands them to FilterKey before the focused widget sees them.
 */
#include "framework/dialogs/TabDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/WinMessageEvent.h"
#include "framework/controls/ControlWrapper.h"
#include "framework/controls/DialogTemplate.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr unsigned kFileTabDlg = 11;

// Widgets that take Tab themselves (a multi-line edit that keeps its tabs).
bool WantsTab(const QWidget* widget)
{
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->tabChangesFocus();
    if (auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->tabChangesFocus();
    return false;
}

bool WantsReturn(const QWidget* widget)
{
    if (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget))
        return widget->property("wantReturn").toBool() || !widget->property("wantReturn").isValid();
    return false;
}

bool TakesTabFocus(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled();
}

// The focusable widgets of a dialog in creation order, not entering nested dialogs.
void CollectStops(QWidget* parent, QList<QWidget*>& stops)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || qobject_cast<Dialog*>(widget))
            continue;
        if (TakesTabFocus(widget))
            stops.append(widget);
        else
            CollectStops(widget, stops);
    }
}

QChar AltLetter(const QKeyEvent& key)
{
    // Gives the letter or digit pressed with Alt, or a null QChar when the key is no mnemonic.
    // Ctrl+Alt is left out because Windows reports AltGr that way, and AltGr types characters. The
    // key code is used first, so Alt+S gives 'S' whatever text comes with it; other keys count if
    // their text is a single letter or digit.
    if (!(key.modifiers() & Qt::AltModifier) || (key.modifiers() & Qt::ControlModifier))
        return QChar();
    if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z)
        return QChar(u'A' + (key.key() - Qt::Key_A));
    if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9)
        return QChar(u'0' + (key.key() - Qt::Key_0));
    const QString text = key.text();
    return text.size() == 1 && text[0].isLetterOrNumber() ? text[0].toUpper() : QChar();
}

} // namespace

TabDlg::TabDlg(const DialogTemplate& tmpl, QWidget* parent, int startPage, bool bEqualWidth)
    : Dialog(parent, tmpl, false, tmpl.id), m_equalWidth(bEqualWidth), m_current(startPage)
{
}

namespace {

// One filter on the application for every tabbed dialog: the keys of a
// widget go to the nearest tabbed dialog it lies in (within its window).
class TabDlgKeyFilter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // A window is tested itself and then ends the climb, so keys typed in a box that opened
        // over the dialog do not reach the dialog.
        for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (auto* dialog = qobject_cast<TabDlg*>(w))
                return dialog->FilterKey(widget, event);
        }
        return false;
    }
};

// Installed with the first tabbed dialog; the application owns it.
void InstallTabDlgKeyFilter()
{
    // The QPointer becomes null when the application deletes the filter, so a new application
    // object gets a new one.
    static QPointer<TabDlgKeyFilter> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new TabDlgKeyFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace

// The pages are owned by m_pages but are also children of the page area, so they must go before
// the QWidget base deletes its children; a page deleted first takes itself off its parent's list.
TabDlg::~TabDlg() { m_pages.clear(); }

void TabDlg::AddPage(std::unique_ptr<PageTabDlg> page)
{
    page->m_tabDlg = this;
    // Still null for a page added before OnInitDialog, which sets it later for the pages it finds.
    page->m_pageArea = m_pageArea;
    m_tabs.AddTab(LoadResString(page->GetCaptionId()), 0, -1);
    m_pages.push_back(std::move(page));
}

void TabDlg::RemovePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    m_pages.erase(m_pages.begin() + index);
    // Both lists lose the same index, or the tabs would open the wrong pages from here on.
    m_tabs.RemoveTab(index);
    if (m_current >= GetPageCount())
        m_current = std::max(0, GetPageCount() - 1);
}

void TabDlg::OnInitDialog()
{
    if (m_current < 0 || m_current >= GetPageCount())
        m_current = 0;

    m_tabArea = Item(kTabAreaId);
    if (!m_tabArea)
        ReportError(MakeErrorCode(kLibFramework, kFileTabDlg, 420), "You forgot to add a static label for the Tab Control.");
    m_pageArea = Item(kPageAreaId);
    if (!m_pageArea)
        ReportError(MakeErrorCode(kLibFramework, kFileTabDlg, 424), "You forgot to add a static label for the Tabbed Pages.");

    // The strip on top of the tab area, the page frame below it holding the page area.
    auto* areaLayout = new QVBoxLayout(m_tabArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(0);
    // Create takes the selection without sending messages, so the page itself is opened by
    // SelectPage below. The strip's parent is the tab area, and SetOwner directs its messages to
    // this dialog, where event() handles them.
    m_tabs.Create(m_tabArea, kTabStripId, m_current);
    m_tabs.SetOwner(this);
    m_tabs.setFixedHeight(m_tabs.GetHeight());
    areaLayout->addWidget(&m_tabs);
    auto* frame = new QFrame(m_tabArea);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    m_pageArea->setParent(frame);
    frameLayout->addWidget(m_pageArea);
    // setParent hides a widget, so the area has to be shown again.
    m_pageArea->show();
    auto* pagesLayout = new QGridLayout(m_pageArea);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(frame, 1);
    for (auto& page : m_pages)
        page->m_pageArea = m_pageArea;
    m_pageArea->setMinimumSize(LargestPageSize());

    m_tabArea->installEventFilter(this);
    LayOutTabs();
    SelectPage(m_current);
    InstallTabDlgKeyFilter();
    m_filtering = true;
    Dialog::OnInitDialog();
}

QSize TabDlg::LargestPageSize() const
{
    // The pages are made when first chosen: each is measured from its template,
    // so that the dialog keeps one size whichever page shows.
    QSize largest;
    for (const auto& page : m_pages) {
        if (const DialogTemplate* tmpl = page->GetTemplate()) {
            QWidget scratch;
            BuildDialogControls(&scratch, *tmpl);
            largest = largest.expandedTo(scratch.sizeHint());
        }
    }
    return largest;
}

void TabDlg::LayOutTabs()
{
    const int count = m_tabs.GetTabCount();
    if (count == 0)
        return;
    if (m_equalWidth) {
        const int w = TabControl::EqualTabWidth(m_tabArea->width(), count);
        for (int i = 0; i < count; ++i)
            m_tabs.SetTabWidth(i, w);
        return;
    }
    // Every tab as wide as the widest.
    m_tabs.resize(m_tabArea->width(), m_tabs.GetHeight());
    int widest = 0;
    // AddTab has already replaced automatic widths by measured ones, so 60, 88 and 72 become 88
    // for all three; a second call finds them equal and keeps them.
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, m_tabs.GetTabWidth(i));
    for (int i = 0; i < count; ++i)
        m_tabs.SetTabWidth(i, widest);
}

bool TabDlg::SelectPage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    PageTabDlg* page = m_pages[index].get();
    // Read before ShowPage, which makes the page active; afterwards a new page could not be told
    // from an old one.
    const bool created = !page->IsActive();
    if (!page->ShowPage(true))
        return false;
    // A page whose controls need more room than its template promised
    // widens the area once; the dialog then keeps that size.
    if (created && m_pageArea)
        m_pageArea->setMinimumSize(m_pageArea->minimumSize().expandedTo(page->sizeHint()));
    // One page shows at a time, also when a page is chosen without its tab.
    for (auto& other : m_pages)
        if (other.get() != page && other->IsActive())
            other->hide();
    page->show();
    page->setEnabled(true);
    m_current = index;
    if (created)
        RebuildTabOrder();
    return true;
}

void TabDlg::RebuildTabOrder()
{
    // The dialog's own controls in template order, the strip and the shown
    // pages' controls standing where the tab area stands.
    QList<QWidget*> stops;
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        if (widget == m_tabArea) {
            stops.append(&m_tabs);
            for (auto& page : m_pages) {
                // Pages created earlier are included though hidden: Qt passes over hidden widgets
                // when Tab is pressed, so a change of tab alone needs no new order.
                if (page->IsActive())
                    CollectStops(page.get(), stops);
            }
        } else if (TakesTabFocus(widget)) {
            stops.append(widget);
        } else {
            CollectStops(widget, stops);
        }
    }
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

int TabDlg::LoadPages(bool bFirst)
{
    for (auto& page : m_pages) {
        // A page not yet created is left out: ShowPage loads it when it is first chosen. The
        // result counts all pages, not just the loaded ones.
        if (page->IsActive()) {
            page->LoadPage(bFirst);
            page->UpdatePage();
        }
    }
    return GetPageCount();
}

bool TabDlg::ValidatePages()
{
    for (auto& page : m_pages) {
        if (page->IsActive() && !page->ValidatePage())
            return false;
    }
    return true;
}

// Stops at the first page that fails, with the created pages before it already saved. A page not
// yet created is not asked.
bool TabDlg::SavePages()
{
    for (auto& page : m_pages) {
        if (page->IsActive() && !page->SavePage())
            return false;
    }
    return true;
}

PageTabDlg* TabDlg::ShownCurrentPage() const
{
    PageTabDlg* page = m_current < GetPageCount() ? m_pages[m_current].get() : nullptr;
    return page && page->IsActive() ? page : nullptr;
}

bool TabDlg::CheckShownPageOK()
{
    PageTabDlg* page = ShownCurrentPage();
    return !page || page->CheckOK();
}

void TabDlg::OnOK()
{
    // A field of any page whose text is no value keeps the dialog open, with
    // its page in front.
    for (int i = 0; i < GetPageCount(); ++i) {
        PageTabDlg* each = m_pages[i].get();
        if (QWidget* control = each->IsActive() ? FirstUnreadableControl(each) : nullptr) {
            SelectPage(i);
            RefuseUnreadableControl(control);
            return;
        }
    }
    // Next come the dialog's own controls, the shown page and last the dialog itself, and the
    // first refusal keeps it open. The other pages get no CheckOK here; kMsgTabLeaving asks a page
    // when its tab is left.
    if (!CheckControlsReadable(this))
        return;
    PageTabDlg* page = ShownCurrentPage();
    if (page && !page->CheckOK())
        return;
    if (CheckOK())
        EndDialog(IDOK);
}

void TabDlg::OnCancel()
{
    PageTabDlg* page = ShownCurrentPage();
    if (page && !page->CheckCancel())
        return;
    if (CheckCancel())
        EndDialog(IDCANCEL);
}

bool TabDlg::event(QEvent* event)
{
    if (event->type() == WinMessageEvent::EventType()) {
        auto* message = static_cast<WinMessageEvent*>(event);
        const int index = static_cast<int>(message->WParam());
        if (message->Message() == kMsgTabLeaving) {
            PageTabDlg* page = index >= 0 && index < GetPageCount() ? m_pages[index].get() : nullptr;
            // CheckOK runs once the fields are known to be readable. A result of 1 makes SetCurSel
            // return false with the old tab still selected.
            if (page && page->IsActive() && (!CheckControlsReadable(page) || !page->CheckOK())) {
                message->SetResult(1);
                return true;
            }
            if (page)
                page->hide();
            message->SetResult(0);
            return true;
        }
        if (message->Message() == kMsgTabChosen) {
            SelectPage(index);
            message->SetResult(0);
            return true;
        }
    }
    return Dialog::event(event);
}

PageTabDlg* TabDlg::PageOf(QWidget* widget) const
{
    for (; widget && widget != this; widget = widget->parentWidget()) {
        // The owner is compared because a page may hold a tabbed dialog of its own, whose pages
        // are not ours.
        if (auto* page = qobject_cast<PageTabDlg*>(widget); page && page->GetTabDlg() == this)
            return page;
    }
    return nullptr;
}

bool TabDlg::DoCtrlTab(const QKeyEvent& key)
{
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (!tab || !(key.modifiers() & Qt::ControlModifier) || WantsTab(QApplication::focusWidget()))
        return false;
    const int count = m_tabs.GetTabCount();
    if (count == 0)
        return true;
    // Qt reports Shift+Tab as Key_Backtab. With four tabs, going back from tab 0 gives (4 + 0 - 1)
    // % 4 = 3, and going on from tab 3 gives 0.
    const bool back = key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier);
    const int next = (count + m_tabs.GetCurSel() + (back ? -1 : 1)) % count;
    if (m_tabs.SetCurSel(next))
        m_tabs.setFocus(Qt::TabFocusReason);
    return true;
}

bool TabDlg::DoPageKey(PageTabDlg* page, const QKeyEvent& key)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    const bool plain = !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
        if (auto* button = qobject_cast<QPushButton*>(focus)) {
            button->click();   // a push button of the page with the focus is pressed itself
            return true;
        }
        if (WantsReturn(focus))
            return false;
        // The command goes to this dialog and not to the page, whose own OnOK and OnCancel do
        // nothing by default.
        OnCommand(CommandRecord{IDOK, 0, Item(IDOK)});
        return true;
    }
    if (plain && key.key() == Qt::Key_Escape) {
        OnCommand(CommandRecord{IDCANCEL, 0, Item(IDCANCEL)});
        return true;
    }
    return false;
}

// Finds what an Alt letter belongs to, in the order tabs, the dialog's own controls, the shown
// page. With bDryRun it reports a match without acting: FilterKey asks that way on
// ShortcutOverride and acts on the KeyPress that follows. A tab whose page refuses to be left
// still counts as a match, so the letter goes no further.
bool TabDlg::MenuChar(QChar letter, bool bDryRun)
{
    letter = letter.toUpper();
    for (int i = 0; i < m_tabs.GetTabCount(); ++i) {
        if (m_tabs.GetTabMnemonic(i) == letter) {
            if (!bDryRun && m_tabs.SetCurSel(i))
                m_tabs.setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    if (DoMnemonic(this, letter, bDryRun))
        return true;
    PageTabDlg* page = ShownCurrentPage();
    return page && DoMnemonic(page, letter, bDryRun);
}

// Searches breadth first, as children join the end of the queue, and stops at the first match. A
// hidden or disabled widget drops out with everything inside it, and so does a nested Dialog,
// which is why MenuChar searches the shown page separately.
bool TabDlg::DoMnemonic(QWidget* dialog, QChar letter, bool bDryRun)
{
    QList<QObject*> pending(dialog->children().begin(), dialog->children().end());
    while (!pending.isEmpty()) {
        auto* widget = qobject_cast<QWidget*>(pending.takeFirst());
        if (!widget || widget->isWindow() || qobject_cast<Dialog*>(widget) || !widget->isVisible() || !widget->isEnabled())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget); label && HasMnemonic(label->text(), letter)) {
            if (!bDryRun) {
                QWidget* target = label->buddy();
                if (!target && TakesTabFocus(label))
                    target = label;
                if (!target)
                    target = label->nextInFocusChain();
                if (target)
                    target->setFocus(Qt::ShortcutFocusReason);
            }
            return true;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && HasMnemonic(button->text(), letter)) {
            if (!bDryRun)
                button->click();
            return true;
        }
        pending.append(widget->children());
    }
    return false;
}

bool TabDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tabArea && event->type() == QEvent::Resize)
        LayOutTabs();
    return false;
}

bool TabDlg::FilterKey(QWidget* widget, QEvent* event)
{
    if (!m_filtering || !isVisible())
        return false;
    // TabDlgKeyFilter passes on just KeyPress and ShortcutOverride, both of which are QKeyEvents,
    // so the cast holds.
    const auto& key = *static_cast<QKeyEvent*>(event);
    const QChar letter = AltLetter(key);

    if (event->type() == QEvent::ShortcutOverride) {
        // Our own mnemonics win over the widgets' shortcuts, tabs first.
        if (!letter.isNull() && MenuChar(letter, true)) {
            event->accept();
            return true;
        }
        return false;
    }
    // Return and Escape on a page come first, then Ctrl+Tab, then the mnemonics; false hands the
    // key on to the widget it was meant for.
    if (PageTabDlg* page = PageOf(widget); page && DoPageKey(page, key))
        return true;
    if (DoCtrlTab(key))
        return true;
    if (!letter.isNull() && MenuChar(letter))
        return true;
    return false;
}
