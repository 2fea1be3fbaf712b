/*
 * Moves the four user fields between the Document dialog's buffer and the controls of this page.
 * InitControls binds the controls and sets the labels, LoadPage fills the controls from the
 * buffer, and ValidatePage writes them back to it. No row is stored here: the page changes only
 * the buffer.
 */
#include "modules/documents/FileMgtCustomDlg.h"

#include "modules/contacts/ContactPageDlg.h"
#include "modules/documents/AddFileMgtDlg.h"
#include "modules/documents/FileMgtRec.h"
#include "modules/documents/FileMgtStrings.h"

namespace {

using Page = FileMgtCustomDlg;

// Gives the label controls consecutive ids from 2100, so Label(3) is 2103 and the loop in
// InitControls can use one index for both the control and its user label.
constexpr unsigned Label(int n) { return Page::kIdFirstLabel + static_cast<unsigned>(n); }

constexpr CtrlSpec kControls[] = {
    {.id = Label(0), .kind = CtrlKind::Label, .caption = "Date &Created:", .row = 0, .col = 0},
    {.id = Page::kIdDate, .kind = CtrlKind::Combo, .row = 0, .col = 1},
    {.id = Label(1), .kind = CtrlKind::Label, .row = 1, .col = 0},
    {.id = Page::kIdText, .kind = CtrlKind::Edit, .limit = kFileMgtUserFieldLength, .row = 1, .col = 1},
    {.id = Label(2), .kind = CtrlKind::Label, .row = 2, .col = 0},
    {.id = Page::kIdList1, .kind = CtrlKind::Combo, .limit = kFileMgtUserFieldLength, .row = 2, .col = 1},
    {.id = Label(3), .kind = CtrlKind::Label, .row = 3, .col = 0},
    {.id = Page::kIdList2, .kind = CtrlKind::Combo, .limit = kFileMgtUserFieldLength, .row = 3, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = Page::kTemplateId, .controls = kControls};

}  // namespace

FileMgtCustomDlg::FileMgtCustomDlg() : FileMgtPageDlg(kTemplate, kIdsTabCustom) {}

unsigned FileMgtCustomDlg::InitControls()
{
    m_date.Attach(this, kIdDate);
    m_text.Attach(this, kIdText, kFileMgtUserFieldLength);
    m_list1.Attach(this, kIdList1, FileMgtRec::GetUserLabel(2));
    m_list2.Attach(this, kIdList2, FileMgtRec::GetUserLabel(3));
    // This also replaces the "Date &Created:" caption of the template with the current text of
    // label 0.
    for (int n = 0; n < FileMgtRec::USER_LABELS_COUNT; ++n)
        SetItemText(Label(n), FileMgtRec::GetUserLabel(n));
    return 0;
}

void FileMgtCustomDlg::LoadPage(bool bLoad)
{
    // Only the way from the buffer to the controls is handled here; ValidatePage does the other.
    if (!bLoad)
        return;
    const FileMgtRec& rec = Document();
    // A document being added starts with the author's name while the fourth label is the author
    // label. In every other case the box shows what the buffer holds, even when that is empty.
    const QString author = IsAdding() && IsAuthorLabel() ? GetDocumentAuthorName() : rec.GetString(FID_FILEMGT_USER_LIST2);
    m_list2.Combo()->setEditText(author);
    // A blank date reads as today: it is shown empty instead.
    m_date.SetDate(rec.IsBlank(FID_FILEMGT_USER_DATE) ? Date(Date::kNullDayNumber) : rec.GetDate(FID_FILEMGT_USER_DATE));
    m_text.SetText(rec.GetString(FID_FILEMGT_USER_TEXT));
    m_list1.Combo()->setEditText(rec.GetString(FID_FILEMGT_USER_LIST1));
}

bool FileMgtCustomDlg::ValidatePage()
{
    FileMgtRec& rec = Document();
    // Both lists learn before the buffer is written, so this happens even when a field is refused
    // below.
    LearnIntoList(m_list1);
    LearnIntoList(m_list2);
    // The chain stops at the first refused field: if the text is refused, the date is already in
    // the buffer and both list fields keep their former values.
    return rec.SetDate(FID_FILEMGT_USER_DATE, m_date.GetDate()) == kDbOk
           && rec.SetString(FID_FILEMGT_USER_TEXT, m_text.GetText()) == kDbOk
           && rec.SetString(FID_FILEMGT_USER_LIST1, m_list1.GetEditText()) == kDbOk
           && rec.SetString(FID_FILEMGT_USER_LIST2, m_list2.GetEditText()) == kDbOk;
}
