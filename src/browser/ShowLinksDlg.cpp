/*
 * Shows a record's links or history as list rows and hands back the one chosen. RunShowLinksDlg
 * loads the rows, runs the dialog and copies the choice out, while InitControls fills the list, or
 * reports that there are no rows and cancels. List positions serve as indexes into m_links, so
 * both must keep the same order. m_record starts as the record asked about and is replaced by the
 * chosen link on Go To.
 */
#include "browser/ShowLinksDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/WinApp.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QLabel>
#include <QListWidget>

namespace {

constexpr CtrlSpec kControls[] = {
    {.id = ShowLinksDlg::kIdClose, .kind = CtrlKind::Button, .caption = "Close", .row = 0, .col = 0},
    {.id = ShowLinksDlg::kIdGoTo, .kind = CtrlKind::Button, .caption = "&Go To", .row = 0, .col = 1},
    {.id = ShowLinksDlg::kIdCount, .kind = CtrlKind::Label, .row = 0, .col = 2},
    {.id = ShowLinksDlg::kIdGrid, .kind = CtrlKind::List, .row = 1, .col = 0, .colSpan = 3},
    {.id = ShowLinksDlg::kIdNotesEdit, .kind = CtrlKind::MultiEdit, .style = kCtlHidden, .row = 2, .col = 0},
};
constexpr DialogTemplate kTemplate{.id = ShowLinksDlg::kTemplateId, .caption = "Show Links for ",
                                   .controls = kControls};

// A count rather than a flag: with two dialogs alive, destroying one leaves 1, and
// IsShowLinksDlgOpen still answers true.
int g_openDialogs = 0;

}  // namespace

ShowLinksDlg::ShowLinksDlg(QWidget* parent, const LinkInfo& record, LinksList links, bool bLinks)
    : Dialog(parent, kTemplate), m_links(std::move(links)), m_record(record), m_bLinks(bLinks)
{
    ++g_openDialogs;
}

ShowLinksDlg::~ShowLinksDlg()
{
    --g_openDialogs;
}

bool ShowLinksDlg::IsShowLinksDlgOpen()
{
    return g_openDialogs > 0;
}

QString ShowLinksDlg::RowText(const LinksList::Row& row)
{
    if (row.bNotesRow)
        return QStringLiteral("    ") + row.Text();
    return row.link.date.FormatShort() + QLatin1Char('\t') + row.Text() + QLatin1Char('\t')
           + row.link.tableFile;  // the list keeps it whole
}

unsigned ShowLinksDlg::InitControls()
{
    QString description = m_record.description;
    if (description.isEmpty())
        description = QStringLiteral("selected record");
    if (m_links.NumRows() == 0) {
        const QString text = m_bLinks ? QStringLiteral("There is no link defined for \"%1\".")
                                      : QStringLiteral("There is no history item for \"%1\".");
        ShowMessageBox(MB_OK | MB_ICONEXCLAMATION, WinApp::TheApp() ? WinApp::TheApp()->GetAppName() : QString(),
                       text.arg(description));
        PostOKCancel(false);
        return 0;
    }
    setWindowTitle((m_bLinks ? QStringLiteral("Show Links for ") : QStringLiteral("Show History for ")) + description);
    if (auto* list = FindControlAs<QListWidget>(this, kIdGrid)) {
        for (const LinksList::Row& row : m_links.Rows())
            list->addItem(RowText(row));
        // Makes the first row current, so Go To has a row to act on before the user picks one.
        list->setCurrentRow(0);
    }
    m_bChosen = false;
    UpdateCount();
    return kIdGrid;
}

void ShowLinksDlg::UpdateCount()
{
    SetItemText(kIdCount, m_links.CountText());
}

void ShowLinksDlg::OnUnhandledCommand(const CommandRecord& command)
{
    if (command.id == kIdClose) {
        PostOKCancel(false);
    } else if (command.id == kIdGoTo) {
        const auto* list = FindControlAs<QListWidget>(this, kIdGrid);
        const int row = list ? list->currentRow() : -1;
        // currentRow is -1 when no row is current. With three rows only 0 to 2 pass; otherwise the
        // dialog stays open and nothing is chosen.
        if (row < 0 || row >= m_links.NumRows())
            return;
        // A notes row carries the same link as the row above it, so Go To chooses the same record
        // from either.
        m_record = m_links.Rows()[static_cast<std::size_t>(row)].link;
        m_bChosen = true;
        PostOKCancel(true);
    }
}

bool RunShowLinksDlg(QWidget* parent, const LinkInfo& record, bool bLinks, LinkInfo* chosen)
{
    LinksList links;
    links.Load(record);
    ShowLinksDlg dlg(parent, record, std::move(links), bLinks);
    if (!dlg.Execute() || !dlg.IsChosen())
        return false;
    // The caller's record is written only after a choice, so a cancelled dialog leaves it as it
    // was; null is accepted when only the answer matters.
    if (chosen)
        *chosen = dlg.GetRecord();
    return true;
}
