/*
 * Supplies the slot and control tables for a page of seven label edits and passes them to the base
 * class, which does the loading and storing. The two tables are tied together by control id alone.
 */
#include "modules/contacts/WorkLabelsPageDlg.h"

namespace {

// Edit id, caption id, label index: {1968, 2984, 18} puts label 18 in edit 1968 beside caption
// 2984. The base attaches and greys controls by these ids, so each must also stand in kControls.
// Static storage matters, as the base keeps only a span.
constexpr UserLabelSlot kSlots[] = {
    {1968, 2984, 18}, {1969, 2985, 19}, {1970, 2986, 20}, {1971, 2987, 21},
    {1972, 2988, 22}, {1973, 2989, 23}, {1974, 2990, 24},
};

constexpr CtrlSpec kControls[] = {
    {.id = 2984, .kind = CtrlKind::Label, .caption = "&State:", .row = 0, .col = 0},
    {.id = 1968, .kind = CtrlKind::Edit, .limit = 25, .row = 0, .col = 1},
    {.id = 2985, .kind = CtrlKind::Label, .caption = "&Zip Code:", .row = 1, .col = 0},
    {.id = 1969, .kind = CtrlKind::Edit, .limit = 25, .row = 1, .col = 1},
    {.id = 2986, .kind = CtrlKind::Label, .caption = "&Assistant:", .row = 2, .col = 0},
    {.id = 1970, .kind = CtrlKind::Edit, .limit = 25, .row = 2, .col = 1},
    {.id = 2987, .kind = CtrlKind::Label, .caption = "&Position:", .row = 3, .col = 0},
    {.id = 1971, .kind = CtrlKind::Edit, .limit = 25, .row = 3, .col = 1},
    {.id = 2988, .kind = CtrlKind::Label, .caption = "C&ompany:", .row = 4, .col = 0},
    {.id = 1972, .kind = CtrlKind::Edit, .limit = 25, .row = 4, .col = 1},
    {.id = 2989, .kind = CtrlKind::Label, .caption = "&Department:", .row = 5, .col = 0},
    {.id = 1973, .kind = CtrlKind::Edit, .limit = 25, .row = 5, .col = 1},
    {.id = 2990, .kind = CtrlKind::Label, .caption = "Ca&tegory:", .row = 6, .col = 0},
    {.id = 1974, .kind = CtrlKind::Edit, .limit = 25, .row = 6, .col = 1},
};
constexpr DialogTemplate kTemplate{.id = WorkLabelsPageDlg::kTemplateId, .controls = kControls};

}  // namespace

WorkLabelsPageDlg::WorkLabelsPageDlg(FolderVol& folder) : UserLabelsPageDlg(kTemplate, kSlots, folder) {}
