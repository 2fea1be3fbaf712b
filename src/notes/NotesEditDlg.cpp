/*
 * Runs the notes editor window: builds its menu and tool bar, carries out the commands and prints
 * the text. OnDialogCommand works on m_edit and on the shared NotesEditorSettings, which hold the
 * font, the margins, the tool bar state and the last search. The search dialogs call back into
 * FindNextRequest and ReplaceRequest while they are open, and those store the request so that a
 * later Find Next can repeat it. Text leaves through Store, which rests on StoreText, through
 * SaveTextTo or through PrintText; of these, Store alone clears the modified mark.
 */
#include "notes/NotesEditDlg.h"

#include "notes/NotesEditorReplaceDlg.h"
#include "notes/NotesEditorSettings.h"
#include "framework/bars/SuperBar.h"
#include "framework/base/WaitCursor.h"
#include "framework/comms/MailSession.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/print/PageSetupDlg.h"
#include "framework/print/PrintJob.h"
#include "framework/stddialogs/FileDlg.h"
#include "framework/stddialogs/FontDlg.h"
#include "util/Directories.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Row 0 holds the tool bar.
constexpr CtrlSpec kControls[] = {
    {.id = NotesEditDlg::kIdEdit, .kind = CtrlKind::MultiEdit, .style = kCtlWantReturn, .row = 1, .col = 0},
};

constexpr unsigned kCmdClassHelp = 0xE145;   // the class library's Help command

constexpr BarCmd kToolBar[] = {
    {NotesEditDlg::kCmdExit, kBarPushBmp, "", "", 0, 716, 0}, {kCmdSave, kBarPushBmp, "", "", 0, 709, 1},
    {kCmdSaveAs, kBarPushBmp, "", "", 0, 710, 0}, {kCmdEditUndo, kBarPushBmp, "", "", 0, 711, 1},
    {kCmdEditCut, kBarPushBmp, "", "", 0, 712, 0}, {kCmdEditCopy, kBarPushBmp, "", "", 0, 715, 0},
    {kCmdEditPaste, kBarPushBmp, "", "", 0, 713, 0}, {kCmdEditDelete, kBarPushBmp, "", "", 0, 707, 0},
    {kCmdInsertDate, kBarPushBmp, "", "", 0, 725, 0}, {kCmdInsertDateTime, kBarPushBmp, "", "", 0, 726, 0},
    {kCmdFind, kBarPushBmp, "", "", 0, 703, 1}, {kCmdFindNext, kBarPushBmp, "", "", 0, 717, 0},
    {kCmdPrint, kBarPushBmp, "", "", 0, 742, 0}, {kCmdEditSpelling, kBarPushBmp, "", "", 0, 761, 0},
    {kCmdPopupCalendar, kBarStickyBmp, "", "", 0, 718, 1}, {kCmdRun, kBarPushBmp, "", "", 0, 731, 0},
    {kCmdCalculator, kBarPushBmp, "", "", 0, 732, 0}, {kCmdSendMail, kBarPushBmp, "", "", 0, 730, 0},
    {kCmdClassHelp, kBarPushBmp, "", "", 0, 723, 1},
};
constexpr DialogTemplate kTemplate{.id = NotesEditDlg::kTemplateId, .caption = "Notes", .controls = kControls};

// Rows of one pop-up must stand together in the table, because BuildMenu opens a new pop-up
// whenever the name differs from that of the row before.
struct MenuItem {
    const char* menu;   // the pop-up the item belongs to
    unsigned id;        // 0: a separator
    const char* text;
};

// The part of a text after the tab is only shown beside the item; the keys themselves are caught
// by NotesEdit::eventFilter.
constexpr MenuItem kMenu[] = {
    {"&File", kCmdSave, "&Save\tF2"},
    {"&File", kCmdSaveAs, "Save &As...\tShift+F2"},
    {"&File", 0, ""},
    {"&File", kCmdPrint, "&Print"},
    {"&File", NotesEditDlg::kCmdPrintSetup, "P&rint Setup..."},
    {"&File", NotesEditDlg::kCmdPageSetup, "Pa&ge Setup..."},
    {"&File", 0, ""},
    {"&File", NotesEditDlg::kCmdExit, "E&xit"},
    {"&Edit", kCmdEditUndo, "&Undo"},
    {"&Edit", 0, ""},
    {"&Edit", kCmdEditCut, "Cu&t"},
    {"&Edit", kCmdEditCopy, "&Copy"},
    {"&Edit", kCmdEditPaste, "&Paste"},
    {"&Edit", kCmdEditDelete, "&Delete"},
    {"&Edit", kCmdEditSelectAll, "Select &All"},
    {"&Edit", 0, ""},
    {"&Edit", kCmdFind, "&Find...\tCtrl+F"},
    {"&Edit", kCmdFindNext, "Find &Next\tF3"},
    {"&Edit", kCmdReplace, "&Replace..."},
    {"&Edit", 0, ""},
    {"&Edit", kCmdEditSpelling, "Spe&lling...\tF7"},
    {"&View", NotesEditDlg::kCmdShowToolbar, "&Toolbar"},
    {"&View", NotesEditDlg::kCmdFont, "&Font..."},
    {"&Insert", NotesEditDlg::kCmdInsertFile, "&File..."},
    {"&Insert", NotesEditDlg::kCmdAppendFile, "&Append File..."},
    {"&Insert", kCmdInsertDate, "&Date"},
    {"&Insert", kCmdInsertTime, "&Time"},
    {"&Insert", kCmdInsertDateTime, "Date/T&ime\tF4"},
};

constexpr ErrorCode kSite = MakeErrorCode(kLibFolders, 8, 0);

// The items enabled by the edit's rules.
constexpr unsigned kEditRuled[] = {
    kCmdSave, kCmdSaveAs, kCmdPrint, kCmdEditUndo, kCmdEditCut, kCmdEditCopy, kCmdEditPaste, kCmdEditDelete,
    kCmdEditSelectAll, kCmdEditSpelling, kCmdFind, kCmdFindNext, kCmdReplace,
};

constexpr char kTooLarge[] = "File is too large.  Cannot edit text larger than %u characters.";

}  // namespace

// A limit of 0 becomes the default here as well as in NotesEdit::Attach, because GetLimit and the
// size check of InsertFileFrom read m_limit and would otherwise see 0.
NotesEditDlg::NotesEditDlg(QWidget* parent, const QString& title, int limit, bool bReadOnly)
    : Dialog(parent, kTemplate), m_title(title), m_limit(limit == 0 ? NotesEdit::kDefaultLimit : limit),
      m_bReadOnly(bReadOnly)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
}

NotesEditDlg::~NotesEditDlg() = default;

unsigned NotesEditDlg::InitControls()
{
    BuildMenu();
    m_toolBar = new SuperBar;
    if (!m_toolBar->CreateFromFile(this, SuperBar::kStyleToolBar, kToolBar, 0, QString()))
        ReportError(kSite | __LINE__, "Assertion failure.");
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(m_toolBar, 0, 0);
    m_edit.Attach(this, kIdEdit, m_limit);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_edit.Widget())) {
        edit->setReadOnly(m_bReadOnly);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
    NotesEditorSettings& settings = NotesEditorSettings::Shared();
    settings.Read();
    m_toolBar->setVisible(settings.bToolbar);
    m_edit.Widget()->setFont(settings.font.MakeFont(*m_edit.Widget()));
    // Characters below 32, such as line breaks and tabs, become blanks so that the caption stays
    // on one line: "A\r\nB" turns into "A", two blanks and "B". An empty title leaves the caption
    // alone.
    if (!m_title.isEmpty()) {
        QString caption = m_title;
        for (QChar& c : caption)
            if (c.unicode() < 32)
                c = u' ';
        setWindowTitle(caption);
    }
    m_edit.SetSel(m_edit.GetText().size(), m_edit.GetText().size());
    return kIdEdit;
}

// Walks kMenu once. Each action carries its command id as data, for UpdateMenu to read, and sends
// the same id to OnCommand when it is triggered.
void NotesEditDlg::BuildMenu()
{
    m_menu = new QMenuBar(this);
    QMenu* popup = nullptr;
    const char* current = nullptr;
    for (const MenuItem& item : kMenu) {
        if (!current || qstrcmp(current, item.menu) != 0) {
            popup = m_menu->addMenu(QString::fromLatin1(item.menu));
            current = item.menu;
        }
        if (item.id == 0) {
            popup->addSeparator();
            continue;
        }
        const unsigned id = item.id;
        QAction* action = popup->addAction(QString::fromLatin1(item.text));
        action->setData(id);
        action->setCheckable(id == kCmdShowToolbar);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(CommandRecord{.id = id}); });
    }
    // The pop-ups are children of the menu bar, so this search must come after all of them have
    // been added. Their items are brought up to date each time a pop-up is about to open.
    for (QMenu* menu : m_menu->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(*menu); });
    if (layout())
        layout()->setMenuBar(m_menu);
}

void NotesEditDlg::UpdateMenu(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        CommandUI ui{.id = action->data().toUInt()};
        OnUpdateCommand(ui);
        // A command that nobody has ruled on stays enabled; an item is greyed only when it was
        // handled and found disabled.
        action->setEnabled(!ui.handled || ui.enabled);
        if (ui.id == kCmdShowToolbar)
            action->setChecked(NotesEditorSettings::Shared().bToolbar);
    }
}

bool NotesEditDlg::OnUpdateCommand(CommandUI& ui)
{
    if (ui.id == kCmdSendMail) {
        ui.Enable(IsMailAvailable());
        return true;
    }
    // Commands in kEditRuled are answered by the edit. Other ids go on to the base, so a new edit
    // command needs an entry in that list to follow the edit's state.
    if (std::find(std::begin(kEditRuled), std::end(kEditRuled), ui.id) != std::end(kEditRuled)) {
        m_edit.OnUpdateEditCommand(ui);
        return ui.handled;
    }
    return Dialog::OnUpdateCommand(ui);
}

bool NotesEditDlg::Store()
{
    // The mark and the flag change only after StoreText has taken the text. After a refusal the
    // text still counts as modified, so the next attempt to close deals with it again.
    if (!StoreText(m_edit.GetText()))
        return false;
    m_edit.SetModified(false);
    m_bSaved = true;
    return true;
}

bool NotesEditDlg::CheckCancel()
{
    if (!m_edit.IsModified())
        return true;
    // Yes allows the close only if the text was stored, No drops the changes, and Cancel or
    // another answer keeps the window open.
    switch (MsgBox(MB_YESNOCANCEL | MB_ICONEXCLAMATION, 0, 10394)) {
    case IDYES: return Store();
    case IDNO: return true;
    default: return false;
    }
}

bool NotesEditDlg::OnDialogCommand(const CommandRecord& command)
{
    NotesEditorSettings& settings = NotesEditorSettings::Shared();
    switch (command.id) {
    case kCmdSave: (void)Store(); return true;   // a text that cannot be stored is told and stays modified
    case kCmdSaveAs: SaveAs(); return true;
    case kCmdPrint: (void)PrintText(); return true;   // the print job tells its own failure
    case kCmdPageSetup: PageSetup(); return true;
    case kCmdExit:
        // An unmodified text closes at once without a call to StoreText. A modified one is stored
        // first without a question, unlike in CheckCancel, and a failure leaves the window open.
        if (!m_edit.IsModified() || Store())
            EndDialog(IDOK);
        return true;
    case kCmdFind:
        TakeSelectionAsFindText();
        RunSearchDialog(false);
        return true;
    case kCmdReplace:
        TakeSelectionAsFindText();
        RunSearchDialog(true);
        return true;
    case kCmdFindNext:
        TakeSelectionAsFindText();
        if (NotesEditorSettings::Shared().findText.isEmpty())
            RunSearchDialog(false);
        else
            FindNext();
        return true;
    case kCmdShowToolbar:
        settings.bToolbar = !settings.bToolbar;
        settings.Write();
        m_toolBar->setVisible(settings.bToolbar);
        return true;
    case kCmdFont: ChooseFont(); return true;
    case kCmdInsertFile: InsertFile(false); return true;
    case kCmdAppendFile: InsertFile(true); return true;
    case kCmdInsertDate: case kCmdInsertTime: return m_edit.OnEditCommand(command.id);
    case kCmdInsertDateTime:
        // Two line breaks go in at the very start and the caret returns to 0, so that the date and
        // time stand above them. Without the second SetSel they would follow the breaks and touch
        // the old text.
        m_edit.SetSel(0, 0);
        m_edit.ReplaceSel(QStringLiteral("\n\n"));
        m_edit.SetSel(0, 0);
        m_edit.OnEditCommand(kCmdInsertDateTime);
        return true;
    default:
        return false;
    }
}

// Takes a selection of 1 to 25 characters as the find text; with none, or a longer one, the
// previous find text stays.
void NotesEditDlg::TakeSelectionAsFindText()
{
    QString selected = m_edit.GetSelText();
    if (selected.isEmpty() || selected.size() > 25)
        return;
    // U+2029 is what Qt puts for a line break in a text cursor's selection. Only the part before
    // the first break is kept: "ab", a break and "cd" give "ab".
    const qsizetype end = selected.indexOf(QRegularExpression(QStringLiteral("[\r\n\u2029]")));
    if (end >= 0)
        selected.truncate(end);
    NotesEditorSettings::Shared().findText = selected;
}

void NotesEditDlg::RunSearchDialog(bool bReplace)
{
    const NotesEditorSettings& settings = NotesEditorSettings::Shared();
    NotesSearchRequest initial;
    initial.bMatchCase = settings.bMatchCase;
    initial.bSearchDown = settings.bSearchDown;
    initial.findText = settings.findText;
    initial.replaceText = settings.replaceText;
    if (bReplace) {
        NotesEditorReplaceDlg dialog(*this, initial);
        dialog.Execute();
    } else {
        NotesEditorFindDlg dialog(*this, initial);
        dialog.Execute();
    }
}

void NotesEditDlg::NotFound(const QString& text)
{
    ShowMessageBox(MB_OK | MB_ICONSTOP, LoadResString(57344), QStringLiteral("Text \"%1\" was not found.").arg(text));
}

void NotesEditDlg::FindNext()
{
    const NotesEditorSettings& settings = NotesEditorSettings::Shared();
    if (settings.findText.isEmpty())
        return;
    // Goes on from the cursor, as the last argument is false, with the stored direction and case,
    // whatever start the last request had.
    if (!m_edit.Find(settings.findText, settings.bSearchDown, settings.bMatchCase, false))
        NotFound(settings.findText);
}

bool NotesEditDlg::SearchFrom(const NotesSearchRequest& request, bool bFromTop)
{
    return m_edit.Find(request.findText, request.bSearchDown, request.bMatchCase, bFromTop);
}

bool NotesEditDlg::FindNextRequest(const NotesSearchRequest& request)
{
    NotesEditorSettings& settings = NotesEditorSettings::Shared();
    settings.bMatchCase = request.bMatchCase;
    settings.bSearchDown = request.bSearchDown;
    settings.bFromTop = request.bFromTop;
    settings.findText = request.findText;
    settings.Write();
    if (SearchFrom(request, request.bFromTop))
        return true;
    NotFound(request.findText);
    return false;
}

int NotesEditDlg::ReplaceRequest(const NotesSearchRequest& request, bool bAll)
{
    // An empty search text, or a replacement equal to it, ends here without a message and before
    // the settings are touched.
    if (request.findText == request.replaceText || request.findText.isEmpty())
        return 0;
    NotesEditorSettings& settings = NotesEditorSettings::Shared();
    settings.bMatchCase = request.bMatchCase;
    settings.bSearchDown = request.bSearchDown;
    settings.bFromTop = request.bFromTop;
    settings.findText = request.findText;
    settings.replaceText = request.replaceText;
    settings.Write();
    // Replacing needs an occurrence that is already selected. If there is none, this call only
    // selects the next one and a later call replaces it: with "cat" sought and nothing selected,
    // the first single replace answers 0 and the second 1.
    if (!m_edit.IsSelected(request.findText, request.bMatchCase)) {
        if (!SearchFrom(request, request.bFromTop))
            NotFound(request.findText);
        return 0;
    }
    if (!bAll) {
        m_edit.ReplaceSel(request.replaceText);
        (void)SearchFrom(request, request.bFromTop);   // the next one selected, or the not-found message
        return 1;
    }
    // Each search starts past the text just put in, so a replacement that
    // contains the search text is never searched again.
    const int n = request.findText.size();
    int count = 0;
    for (;;) {
        // The start is read before ReplaceSel changes the selection. Searching down for "cat" to
        // put in "catalog", a hit at 10 moves the caret to 10 + 7 = 17, just behind the new word.
        const int at = m_edit.GetSelStart();
        m_edit.ReplaceSel(request.replaceText);
        ++count;
        if (request.bSearchDown) {
            const int from = at + request.replaceText.size();
            m_edit.SetSel(from, from);
        } else {
            if (at - n < 0)
                break;
            m_edit.SetSel(at - n, at - n);
        }
        // Searches from the caret set above, not from the top, or the loop would come back to text
        // already replaced. A miss gives no message, as running out of hits is the normal end.
        if (!m_edit.Find(request.findText, request.bSearchDown, request.bMatchCase, false))
            break;
    }
    return count;
}

// Writes a copy only: the modified mark and the saved flag stay as they are, so a changed text
// still counts as changed when the window closes.
bool NotesEditDlg::SaveTextTo(const QString& path)
{
    WaitCursor wait;
    QFile file(path);
    // The text alone: no terminating zero byte in a text file.
    const QByteArray bytes = m_edit.GetText().toUtf8();
    // The lengths compared are in bytes, since one character may take several in UTF-8. A failed
    // open and a short write give the same message.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        WarningBox(11267, path.toUtf8().constData());
        return false;
    }
    return true;
}

void NotesEditDlg::SaveAs()
{
    SaveFileDlg dialog(this, GetDocsDir(), LoadResString(13941), LoadResString(13949), LoadResString(10312),
                       LoadResString(13946));
    if (dialog.Execute())
        (void)SaveTextTo(dialog.GetPathName());   // a file that cannot be written is named in a message
}

bool NotesEditDlg::InsertFileFrom(const QString& path, bool bAppend)
{
    WaitCursor wait;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        WarningBox(11267, path.toUtf8().constData());
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    const int limit = qMin(m_limit, kMaxText);
    // Counts the characters that will remain: an insert replaces the selection, an append leaves
    // it. With a limit of 32000, a text of 31000 and 500 selected, a file of 1500 just fits as an
    // insert (30500 + 1500) but not as an append (31000 + 1500).
    const int present = m_edit.GetText().size() - (bAppend ? 0 : m_edit.GetSelText().size());
    if (text.size() + present > limit) {
        ShowMessageBox(MB_OK | MB_ICONSTOP, LoadResString(57344), QString::asprintf(kTooLarge, unsigned(limit)));
        return false;
    }
    if (bAppend) {
        const int end = m_edit.GetText().size();
        m_edit.SetSel(end, end);
    }
    m_edit.ReplaceSel(text);
    return true;
}

void NotesEditDlg::InsertFile(bool bAppend)
{
    OpenFileDlg dialog(this, GetDocsDir(), LoadResString(13941), LoadResString(13949), LoadResString(10310),
                       LoadResString(13946));
    if (dialog.Execute())
        (void)InsertFileFrom(dialog.GetPathName(), bAppend);   // a file that cannot be read or is too large is told
}

void NotesEditDlg::PageSetup()
{
    NotesEditorSettings& settings = NotesEditorSettings::Shared();
    settings.ReadMargins();
    PageSetupDlg dialog(this, settings.leftMargin, settings.topMargin, settings.rightMargin, settings.bottomMargin);
    if (!dialog.Execute())
        return;
    settings.leftMargin = dialog.m_left;
    settings.topMargin = dialog.m_top;
    settings.rightMargin = dialog.m_right;
    settings.bottomMargin = dialog.m_bottom;
    settings.WriteMargins();
}

void NotesEditDlg::ChooseFont()
{
    NotesEditorSettings& settings = NotesEditorSettings::Shared();
    FontDlg dialog(this, settings.font);
    if (!dialog.Execute())
        return;
    settings.font = dialog.GetFontDesc();
    settings.Write();
    m_edit.Widget()->setFont(settings.font.MakeFont(*m_edit.Widget()));
}

bool NotesEditDlg::PrintText(const QString& pdfPath)
{
    NotesEditorSettings& settings = NotesEditorSettings::Shared();
    settings.ReadMargins();
    PrintJob job;
    if (!job.Start(this, windowTitle(), pdfPath))
        return false;
    QPainter& painter = *job.Painter();
    painter.setFont(settings.font.MakeFont(*job.Printer()));
    painter.setPen(settings.font.Colour());
    painter.setBackgroundMode(Qt::TransparentMode);
    const QString text = m_edit.GetText();
    int from = 0;
    // The test for page 1 lets an empty text still print one page with its title and number.
    // NewPage is called only from the second page on, as the first is drawn right after Start.
    for (int page = 1; from < text.size() || page == 1; ++page) {
        if (page > 1 && !job.NewPage())
            break;
        job.SetPage(page);
        const int next = PrintPage(painter, text, from, page);
        // A page too small for one line would never end the text.
        if (job.IsAborted() || next == from)
            break;
        from = next;
    }
    // A break from the loop leads here too, so the job is closed whatever ended the printing, and
    // its answer is the result.
    return job.EndDoc();
}

// Prints one page from the text's position; answers where the next page begins.
int NotesEditDlg::PrintPage(QPainter& painter, const QString& text, int from, int page)
{
    const NotesEditorSettings& settings = NotesEditorSettings::Shared();
    QPaintDevice& device = *painter.device();
    const int dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    QRect printable(0, 0, device.width(), device.height());
    // Margins count in hundredths of an inch: 50 at 600 dpi gives 300 device units.
    const QRect inner(settings.leftMargin * dpiX / 100, settings.topMargin * dpiY / 100,
                      device.width() - (settings.leftMargin + settings.rightMargin) * dpiX / 100,
                      device.height() - (settings.topMargin + settings.bottomMargin) * dpiY / 100);
    // Margins that leave nothing print on the whole page.
    if (inner.width() > 0 && inner.height() > 0)
        printable = inner;
    const QFontMetrics metrics(painter.font(), &device);
    const int lineHeight = metrics.height() + metrics.leading();
    // The bands above and below the text hold the title and the page number. With a line height of
    // 20 a band is 30; the page number starts 10 below the text area and is 20 high, so it ends
    // with the band.
    const int band = lineHeight * 3 / 2;
    const QRect area = printable.adjusted(0, band, 0, -band);
    painter.drawText(QRect(printable.left(), printable.top(), printable.width(), lineHeight), Qt::AlignHCenter,
                     windowTitle());
    const bool bWrap = true;
    int y = area.top();
    int pos = from;
    while (pos < text.size() && y + lineHeight <= area.bottom()) {
        int end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = text.size();
        // One line of the paragraph: what fits, broken back to the last blank.
        int lineEnd = end;
        if (bWrap) {
            // Takes characters for as long as the line with the next one added still fits the
            // width.
            lineEnd = pos;
            while (lineEnd < end
                   && metrics.horizontalAdvance(text.mid(pos, lineEnd - pos + 1)) <= area.width())
                ++lineEnd;
            if (lineEnd < end) {
                // The blank may be the very character that no longer fitted, so a word that just
                // fits stays whole. A blank at pos or before it would leave the line empty; then a
                // long word is cut where the width ends, and at least one character is taken so
                // that pos moves on.
                const int blank = text.lastIndexOf(u' ', lineEnd);
                if (blank > pos)
                    lineEnd = blank;
                else if (lineEnd == pos)
                    lineEnd = pos + 1;
            }
        }
        painter.drawText(QRect(area.left(), y, area.width(), lineHeight), Qt::TextExpandTabs,
                         text.mid(pos, lineEnd - pos));
        y += lineHeight;
        pos = lineEnd;
        if (pos >= end) {
            // An empty paragraph is passed the same way, after its blank line. Behind the last
            // paragraph pos is the text's length plus 1, which ends this loop and the page loop of
            // PrintText.
            pos = end + 1;   // past the paragraph's line break
        } else {
            // Blanks at the break are dropped so that the wrapped line begins with a word.
            while (pos < end && text.at(pos) == u' ')
                ++pos;
        }
    }
    painter.drawText(QRect(printable.left(), area.bottom() + lineHeight / 2, printable.width(), lineHeight),
                     Qt::AlignHCenter, QStringLiteral("Page %1").arg(page));
    return pos;
}
