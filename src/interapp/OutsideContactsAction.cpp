#include "interapp/OutsideContactsAction.h"

#include "browser/layout/Layout.h"
#include "browser/view/RowCursor.h"
#include "browser/view/TableGrid.h"
#include "framework/base/WinApp.h"
#include "modules/contacts/ContactClipboard.h"
#include "modules/contacts/ContactVol.h"
#include "modules/outside/ContactMerges.h"
#include "modules/outside/OutsidePrograms.h"

#include <memory>

namespace {

QWidget* MainWindow() { return WinApp::TheApp() ? WinApp::TheApp()->GetMainWnd() : nullptr; }

// A grid nobody sees over the contact table, the chosen contacts its rows
// of a scope: all rows when every row was chosen, else the chosen ones
// tagged. None when the table does not open or a chosen contact cannot be
// tagged (gone, or past the tag limit): nothing is done for part of them.
class ChosenContacts {
public:
    bool Open(const QString& name, std::span<const std::int32_t> uids)
    {
        m_table = std::make_unique<ContactVol>(name);
        if (uids.empty() || !m_table->Open())
            return false;
        m_grid = std::make_unique<TableGrid>();
        m_grid->Create(std::make_unique<Layout>(*m_table, false));
        if (std::int32_t(uids.size()) == m_grid->NumRows()) {
            m_scope = RowCursor::kAllRows;
            return true;
        }
        m_scope = RowCursor::kTaggedRows;
        for (const std::int32_t uid : uids)
            if (!m_grid->GoToUid(uid) || !m_grid->AddTag(m_grid->GetCurrentRow(), uid))
                return false;
        return true;
    }
    ~ChosenContacts()
    {
        m_grid.reset();   // the grid reads the table: it goes first
        if (m_table && m_table->IsOpen())
            (void)m_table->Close();
    }
    TableGrid& Grid() { return *m_grid; }
    ContactVol& Table() { return *m_table; }
    int Scope() const { return m_scope; }

private:
    std::unique_ptr<ContactVol> m_table;
    std::unique_ptr<TableGrid> m_grid;
    int m_scope = RowCursor::kTaggedRows;
};

}  // namespace

OutsideContactsAction::OutsideContactsAction() : m_scope(*this) {}

bool OutsideContactsAction::Run(Mode mode, int wordProcessor, const QString& document, bool bPromptFax,
                                const QString& table, std::span<const std::int32_t> uids)
{
    const bool bMerge = mode == Mode::PrintMerge || mode == Mode::FaxMerge;
    // Word processor 1 stands for none; a merge needs one of the table's entries.
    if (bMerge && (wordProcessor < 0 || wordProcessor >= kWordProcessorCount || wordProcessor == 1))
        return false;
    ChosenContacts chosen;
    if (!chosen.Open(table, uids))
        return false;
    QWidget* parent = MainWindow();
    switch (mode) {
    case Mode::PrintMerge:
    case Mode::FaxMerge:
        return RunWordProcessorMerge(parent, chosen.Grid(), chosen.Table(), GetWPInfo(wordProcessor),
                                     mode == Mode::FaxMerge, bPromptFax, document, chosen.Scope());
    case Mode::FaxDocument:
        return BroadcastFaxDocument(parent, chosen.Grid(), chosen.Table(), chosen.Scope(), document, bPromptFax);
    case Mode::CopyContactInfo:
        // No word processor takes a paste from another program here: the
        // blocks wait on the clipboard for the user to paste them.
        return CopyContactsToClipboard(parent, chosen.Grid(), chosen.Table(), chosen.Scope(), true);
    }
    return false;
}
