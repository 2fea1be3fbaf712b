/*
 * Edits a tool bar's layout as a list of button ids, with 0 for a separator, and stores one layout
 * file for each view type. InitControls fills the layout list from the live bar, and the buttons,
 * double clicks and drags then change that list and set m_modified. Choosing another view saves
 * the current layout before loading the next, so m_viewIndex has to name the view whose layout is
 * on show. OK saves what is left and reloads the bar if its own file was among those saved.
 */
#include "framework/bars/CustomizeToolbarDlg.h"

#include "framework/paint/BarBitmaps.h"
#include "framework/base/ControlId.h"
#include "framework/mdi/DocTemplate.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/base/NotifyCodes.h"
#include "framework/bars/StatusButtonBmp.h"
#include "framework/bars/SuperBar.h"
#include "framework/bars/ToolTipWnd.h"
#include "framework/bars/ToolbarLayoutFile.h"
#include "framework/base/WinMessageEvent.h"
#include "util/AppIdentity.h"
#include "util/Directories.h"
#include "util/ErrorReport.h"
#include "util/ResString.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace {

constexpr unsigned kNoItemsSelectedId = 14108;
constexpr unsigned kSeparatorId = 14109;
constexpr unsigned kNotValidToolbarId = 14110;
constexpr unsigned kNoWindowOpenId = 14138;
constexpr unsigned kNoButtonSelectedId = 14139;
constexpr unsigned kUnableToOpenId = 11267;
// Used in place of button id 0 when AddItem picks a picture, giving bitmap 749 + 1000 = 1749.
constexpr int kSeparatorFace = 749;
// Checked when a drag from the available list asks whether it may drop.
constexpr int kMaxDragItems = 100;
// Room enough that the whole main bar (its buttons and separators) shows
// without scrolling, and a dozen commands are seen at once.
constexpr int kLayoutCellsShown = 32;
constexpr int kCommandsShown = 12;

constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Toolbar View:", .row = 0, .col = 0},
    {.id = CustomizeToolbarDlg::kIdView, .kind = CtrlKind::DropList, .row = 0, .col = 1, .colSpan = 2},
    {.id = CustomizeToolbarDlg::kIdDescription, .kind = CtrlKind::Label, .row = 1, .col = 0, .colSpan = 3},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Current toolbar layout:", .row = 2, .col = 0, .colSpan = 3},
    {.id = CustomizeToolbarDlg::kIdLayout, .kind = CtrlKind::List, .row = 3, .col = 0, .colSpan = 3},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "A&vailable Commands:", .row = 4, .col = 0},
    {.id = CustomizeToolbarDlg::kIdAvailable, .kind = CtrlKind::List, .row = 5, .col = 0, .rowSpan = 4},
    {.id = CustomizeToolbarDlg::kIdInsert, .kind = CtrlKind::Button, .caption = "&Insert", .row = 5, .col = 1},
    {.id = CustomizeToolbarDlg::kIdRemove, .kind = CtrlKind::Button, .caption = "&Remove ", .row = 6, .col = 1},
    {.id = CustomizeToolbarDlg::kIdMoveLeft, .kind = CtrlKind::Button, .caption = "Move &Left", .row = 7, .col = 1},
    {.id = CustomizeToolbarDlg::kIdMoveRight, .kind = CtrlKind::Button, .caption = "Move &Right", .row = 8, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 5, .col = 2},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 6, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 7, .col = 2},
};
constexpr DialogTemplate kTemplate {.id = CustomizeToolbarDlg::kTemplateId, .caption = "Customize Toolbar",
                                    .controls = kControls};

// A missing item gives -1, which keeps it apart from the separator's 0.
int ItemButton(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toInt() : -1; }

// The command's string-table text, else its menu text.
QString CommandText(unsigned commandId)
{
    const QString text = LoadResString(commandId);
    return text.isEmpty() ? ToolTipWnd::TipTextFor(commandId) : text;
}

} // namespace

CustomizeToolbarDlg::CustomizeToolbarDlg(SuperBar* bar, std::span<const BarCmdPair> pairs, int excludedViewType,
                                         bool bRun)
    : Dialog(nullptr, kTemplate), m_bar(bar), m_pairs(pairs.begin(), pairs.end()), m_excluded(excludedViewType)
{
    TS_ASSERT(MakeErrorCode(kLibFramework, 44, 90), !m_pairs.empty());
    // Execute runs while the object is still under construction, so virtual calls reach this
    // class's overrides and not those of a derived class.
    if (bRun)
        Execute();
}

QListWidget* CustomizeToolbarDlg::Available() const { return FindControlAs<QListWidget>(this, kIdAvailable); }
QListWidget* CustomizeToolbarDlg::Layout() const { return FindControlAs<QListWidget>(this, kIdLayout); }
QComboBox* CustomizeToolbarDlg::Views() const { return FindControlAs<QComboBox>(this, kIdView); }

QString CustomizeToolbarDlg::LayoutPathFor(int viewType)
{
    QString name = GetDefaultToolbarName();
    if (viewType >= 0) {
        // A view type is an index into the template list, and the template's string 1 serves as
        // the file's base name.
        const auto& templates = DocTemplate::Templates();
        if (viewType >= static_cast<int>(templates.size()))
            return QString();
        name = templates[static_cast<std::size_t>(viewType)]->GetDocString(1);
    }
    return GetStateDir() + name + QLatin1Char('.') + GetToolbarFileExt();
}

unsigned CustomizeToolbarDlg::CommandForButton(int buttonId) const
{
    // The first matching pair wins, and 0 means the button is not in the table.
    for (const BarCmdPair& pair : m_pairs) {
        if (pair.buttonId == buttonId)
            return pair.commandId;
    }
    return 0;
}

int CustomizeToolbarDlg::ButtonForCommand(unsigned commandId) const
{
    for (const BarCmdPair& pair : m_pairs) {
        if (pair.commandId == commandId)
            return pair.buttonId;
    }
    return 0;   // not in the table: not listed, rather than shown as another command
}

// Builds one list entry whose user data holds the button id, the value LayoutItems and the other
// methods read back. Button 12 would show bitmap 1012. In the layout strip, where there is only
// room for pictures, the text becomes a tool tip. A negative row appends.
void CustomizeToolbarDlg::AddItem(QListWidget* list, int buttonId, bool bWithText, int row)
{
    const int face = buttonId == 0 ? kSeparatorFace : buttonId;
    auto* item = new QListWidgetItem(QIcon(LoadBarBitmap(static_cast<unsigned>(face) + 1000)),
                                     bWithText ? (buttonId == 0 ? LoadResString(kSeparatorId)
                                                                : CommandText(CommandForButton(buttonId)))
                                               : QString());
    item->setData(Qt::UserRole, buttonId);
    if (!bWithText)
        item->setToolTip(buttonId == 0 ? LoadResString(kSeparatorId) : CommandText(CommandForButton(buttonId)));
    if (row < 0)
        list->addItem(item);
    else
        list->insertItem(row, item);
}

std::vector<int> CustomizeToolbarDlg::LayoutItems() const
{
    std::vector<int> items;
    if (QListWidget* list = Layout()) {
        for (int i = 0; i < list->count(); ++i)
            items.push_back(ItemButton(list->item(i)));
    }
    return items;
}

// The result -1 stands both for the entry shown when no window is open and for an index outside
// the list.
int CustomizeToolbarDlg::ViewTypeAt(int index) const
{
    QComboBox* views = Views();
    return views && index >= 0 && index < views->count() ? views->itemData(index).toInt() : -1;
}

// Needs the lists filled and the grid size set, since it measures both. The strip has room for at
// least 32 cells but takes no more than nine tenths of the screen's width, which is 1728 on a
// screen 1920 wide.
void CustomizeToolbarDlg::GiveListsRoom()
{
    QListWidget* layout = Layout();
    QListWidget* available = Available();
    const int frame = 2 * layout->frameWidth();
    int strip = std::max(layout->count(), kLayoutCellsShown) * layout->gridSize().width() + frame + 4;
    if (const QScreen* screen = this->screen())
        strip = std::min(strip, screen->availableGeometry().width() * 9 / 10);
    layout->setMinimumWidth(strip);
    // sizeHintForRow returns -1 for an empty list, so the row height is held to at least 1.
    const int row = std::max(available->sizeHintForRow(0), 1);
    available->setMinimumHeight(kCommandsShown * row + 2 * available->frameWidth());
    available->setMinimumWidth(available->sizeHintForColumn(0) + 2 * available->frameWidth()
                               + available->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
}

// Fills the controls in dependency order: the available commands, then the layout taken from the
// live bar, then the room both need, and last the views. UpdateButtons comes at the end because it
// reads the finished layout and its selection.
unsigned CustomizeToolbarDlg::InitControls()
{
    m_availableList.Attach(this, kIdAvailable);
    m_availableList.EnableDrag(true, false);
    m_layoutList.Attach(this, kIdLayout);
    m_layoutList.EnableDrag(true, true);
    QListWidget* available = Available();
    QListWidget* layout = Layout();
    // The separator heads the available commands, as it has no pair of its own in the table.
    AddItem(available, 0, true);
    for (const BarCmdPair& pair : m_pairs)
        AddItem(available, pair.buttonId, true);
    available->setCurrentRow(0);
    const QSize cell = BarBitmapSize() + QSize(10, 9);
    layout->setFlow(QListView::LeftToRight);
    layout->setWrapping(false);
    layout->setIconSize(BarBitmapSize());
    layout->setGridSize(cell);
    // The horizontal scroll bar is always shown, so its height is added to the cell's to keep it
    // off the pictures.
    layout->setFixedHeight(cell.height() + layout->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6);
    layout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    available->setIconSize(BarBitmapSize());
    if (m_bar) {
        for (unsigned i = 0; i < m_bar->GetObjCount(); ++i) {
            auto* button = dynamic_cast<StatusButtonBmp*>(m_bar->GetObj(i));
            if (!button)
                continue;
            const int id = ButtonForCommand(button->GetCommandId());
            // A button whose command is not in the table is left out together with the gaps in
            // front of it.
            if (id == 0)
                continue;
            // The bar stores gaps as a count on the button that follows, while the list shows each
            // gap as an item. A button with two separators becomes 0, 0, id.
            for (int s = 0; s < button->GetSeparators(); ++s)
                AddItem(layout, 0, false);
            AddItem(layout, id, false);
        }
    }
    layout->setCurrentRow(0);
    GiveListsRoom();
    QComboBox* views = Views();
    views->addItem(LoadResString(kNoWindowOpenId), -1);
    const auto& templates = DocTemplate::Templates();
    for (std::size_t i = 0; i < templates.size(); ++i) {
        // The template index goes into the item data because rows and indices differ: with
        // template 1 excluded, the rows carry -1, 0, 2 and so on.
        if (static_cast<int>(i) != m_excluded)
            views->addItem(templates[i]->GetDocString(0), static_cast<int>(i));
    }
    // Starts at the view whose file the bar uses, ignoring case, or at the first entry when none
    // matches.
    m_viewIndex = 0;
    for (int i = 0; i < views->count(); ++i) {
        if (m_bar && LayoutPathFor(ViewTypeAt(i)).compare(m_bar->GetLayoutFile(), Qt::CaseInsensitive) == 0) {
            m_viewIndex = i;
            break;
        }
    }
    {
        // Keeps this first selection from being handled as a choice made by the user.
        const QSignalBlocker block(views);
        views->setCurrentIndex(m_viewIndex);
    }
    const QFont small = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    SetItemFont(kIdDescription, &small);
    UpdateButtons();
    return 0;
}

// Brings the buttons and the description into line with the layout list, and so has to run after
// any change to its items or selection. OK is disabled while the list is empty. With five items,
// row 0 can only move right and row 4 only left.
void CustomizeToolbarDlg::UpdateButtons()
{
    QListWidget* layout = Layout();
    const int count = layout->count();
    const int row = layout->currentItem() ? layout->currentRow() : -1;
    EnableItem(kIdRemove, count > 0);
    EnableItem(IDOK, count > 0);
    EnableItem(kIdMoveLeft, row > 0);
    EnableItem(kIdMoveRight, row >= 0 && row < count - 1);
    QString text;
    if (row < 0)
        text = LoadResString(kNoItemsSelectedId);
    else if (ItemButton(layout->item(row)) == 0)
        text = LoadResString(kSeparatorId);
    else
        text = CommandText(CommandForButton(ItemButton(layout->item(row))));
    SetItemText(kIdDescription, text);
}

// Puts the selected command after the current layout item, or first when there is none. The Insert
// button passes true, so that pressing it repeatedly walks down the available commands; a double
// click leaves that selection where it is.
void CustomizeToolbarDlg::Insert(bool bMoveAvailable)
{
    QListWidget* available = Available();
    QListWidget* layout = Layout();
    const int button = ItemButton(available->currentItem());
    if (button < 0)
        return;
    InsertButtonAt(button, layout->currentItem() ? layout->currentRow() + 1 : 0);
    // The step is taken even when the layout already held the button and refused it.
    if (bMoveAvailable && available->currentRow() < available->count() - 1)
        available->setCurrentRow(available->currentRow() + 1);
}

bool CustomizeToolbarDlg::InsertButtonAt(int buttonId, int row)
{
    const std::vector<int> items = LayoutItems();
    // A button may appear once in a layout, but separators may repeat.
    if (buttonId != 0 && std::find(items.begin(), items.end(), buttonId) != items.end())
        return false;
    AddItem(Layout(), buttonId, false, row);
    // AddItem appends for a negative row, so the new item is then the last one.
    Layout()->setCurrentRow(row < 0 ? Layout()->count() - 1 : row);
    m_modified = true;
    return true;
}

// Answers the drag messages of both lists; the message's WParam tells which list the drag began
// in. UpdateButtons runs after each message handled here, including a mere query.
bool CustomizeToolbarDlg::OnWinMessage(WinMessageEvent& message)
{
    const auto source = static_cast<unsigned>(message.WParam());
    QListWidget* layout = Layout();
    const int dragged = ItemButton(Available()->currentItem());
    switch (message.Message()) {
    case kMsgDragQueryDrop:
        if (source == kIdLayout) {
            // An item dragged out of the layout may be dropped here, and that drop removes it.
            message.SetResult(1);
        } else {
            const std::vector<int> items = LayoutItems();
            // The same rule against duplicates as in InsertButtonAt, checked early so that the
            // drag can show a refusal.
            const bool bFree = dragged == 0 || std::find(items.begin(), items.end(), dragged) == items.end();
            const bool bOver = m_layoutList.ItemFromPoint(ListBox::DragPoint()) != -1;
            message.SetResult(layout->count() < kMaxDragItems && bOver && bFree ? 1 : 0);
        }
        break;
    case kMsgDragDrop:
        if (source == kIdLayout) {
            RemoveCurrent();
        } else if (const int target = m_layoutList.ItemFromPoint(ListBox::DragPoint()); target != -1 && dragged >= 0) {
            // A target of -2 is turned into -1, which appends; any other target puts the button in
            // front of the item there.
            InsertButtonAt(dragged, target == -2 ? -1 : target);
        }
        message.SetResult(1);
        break;
    case kMsgListItemMoved:
        m_modified = true;
        break;
    default:
        return false;
    }
    UpdateButtons();
    return true;
}

void CustomizeToolbarDlg::Move(int delta)
{
    QListWidget* layout = Layout();
    const int row = layout->currentRow();
    const int to = row + delta;
    if (row < 0 || to < 0 || to >= layout->count())
        return;
    // takeItem closes the gap first, so the target row is used unchanged in both directions.
    // Moving C right in A B C D takes it out of row 2 and inserts it at row 3, giving A B D C.
    QListWidgetItem* item = layout->takeItem(row);
    layout->insertItem(to, item);
    layout->setCurrentRow(to);
    m_modified = true;
}

void CustomizeToolbarDlg::RemoveCurrent()
{
    QListWidget* layout = Layout();
    if (!layout->currentItem())
        return;
    const int row = layout->currentRow();
    // takeItem hands over ownership, so the item has to be deleted here.
    delete layout->takeItem(row);
    if (layout->count() > 0)
        layout->setCurrentRow(std::min(row, layout->count() - 1));
    m_modified = true;
}

void CustomizeToolbarDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdInsert: Insert(true); break;
    case kIdAvailable:
        if (IsDblClkNotify(command.code))
            Insert(false);
        break;
    case kIdRemove:
        RemoveCurrent();
        break;
    case kIdMoveLeft: Move(-1); break;
    case kIdMoveRight: Move(1); break;
    case kIdView:
        if (IsSelChangeNotify(command.code)) {
            const int now = Views()->currentIndex();
            // Choosing the view already on show neither saves nor reloads it.
            if (now == m_viewIndex)
                break;
            // The save must come before LoadView, which replaces the list's items and with them
            // any unsaved edits.
            if (!SaveView(m_viewIndex)) {
                // The failed layout stays under its own view, so that it is
                // not saved later under the new one.
                const QSignalBlocker block(Views());
                Views()->setCurrentIndex(m_viewIndex);
                break;
            }
            m_viewIndex = now;
            LoadView(now);
        }
        break;
    default: break;
    }
    UpdateButtons();
}

// Writes the list to the file of the view at the given row. True means nothing is left to save,
// which includes a layout that was not changed; false comes after a warning and leaves m_modified
// set, so that the next attempt tries again.
bool CustomizeToolbarDlg::SaveView(int index)
{
    if (!m_modified)
        return true;
    const int viewType = ViewTypeAt(index);
    const QString path = LayoutPathFor(viewType);
    // Remembers that the bar's own file is affected. The flag outlasts later view changes, so
    // CheckOK still reloads the bar when another view is showing by then.
    if (m_bar && path.compare(m_bar->GetLayoutFile(), Qt::CaseInsensitive) == 0)
        m_reload = true;
    ToolbarLayout file;
    file.appName = AppIdentity::StoredName();
    file.description = Views()->itemText(index);
    file.viewType = static_cast<std::int16_t>(viewType);
    // Counts the separators met since the last button, and the next button takes the count and
    // resets it. The items 0, 0, 5, 7, 0 become button 5 with two gaps and button 7 with none; the
    // trailing separator has no button to follow it and is dropped.
    std::int16_t pending = 0;
    for (int id : LayoutItems()) {
        if (id == 0)
            ++pending;
        else
            file.buttons.push_back({static_cast<std::uint16_t>(id), std::exchange(pending, std::int16_t(0))});
    }
    // A list holding nothing but separators also ends up here, although the OK button was enabled
    // for it.
    if (file.buttons.empty()) {
        WndWarningBox(this, kNoButtonSelectedId);
        return false;
    }
    if (!WriteToolbarLayout(path, file)) {
        const QByteArray name = path.toLocal8Bit();
        WndWarningBox(this, kUnableToOpenId, name.constData());
        return false;
    }
    m_modified = false;
    return true;
}

// Replaces the list with the view's stored layout. When the file is missing, cannot be opened or
// is invalid, the list keeps what it was showing; only the invalid or empty layout brings a
// warning.
void CustomizeToolbarDlg::LoadView(int index)
{
    const QString path = LayoutPathFor(ViewTypeAt(index));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    ToolbarLayout file;
    file.appName = AppIdentity::StoredName();
    const LayoutReadResult result = ReadToolbarLayout(path, file);
    if (result == LayoutReadResult::OpenFailed)
        return;
    if (result == LayoutReadResult::Invalid || file.buttons.empty()) {
        const QByteArray name = path.toLocal8Bit();
        WndWarningBox(this, kNotValidToolbarId, name.constData());
        return;
    }
    QListWidget* layout = Layout();
    // Repainting is held back until the list is rebuilt, so the half-filled strip is not drawn.
    layout->setUpdatesEnabled(false);
    layout->clear();
    for (const ToolbarLayoutButton& button : file.buttons) {
        // Turns the stored count back into single separator items, the reverse of the counting in
        // SaveView.
        for (int s = 0; s < button.separators; ++s)
            AddItem(layout, 0, false);
        AddItem(layout, button.buttonId, false);
    }
    layout->setUpdatesEnabled(true);
    layout->setCurrentRow(0);
}

// The bar reads its layout from the file, so the save has to succeed before the reload. A failed
// save returns false and leaves the bar as it was.
bool CustomizeToolbarDlg::CheckOK()
{
    if (!SaveView(Views()->currentIndex()))
        return false;
    if (m_reload && m_bar)
        m_bar->LoadLayoutFile();
    return true;
}
