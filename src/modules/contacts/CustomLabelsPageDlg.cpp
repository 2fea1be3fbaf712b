/*
 * Supplies the tables for a page that edits the captions of the custom fields and leaves all
 * behaviour to UserLabelsPageDlg. Each row of kSlots ties an edit, the static beside it (0 for
 * none of its own) and a user label index together, while kControls places the same ids on the
 * grid. The ids are bare numbers in both tables, so an id changed in one must be changed in the
 * other; the compiler does not notice a mismatch.
 */
#include "modules/contacts/CustomLabelsPageDlg.h"

namespace {

// The six check-box captions share one static (1955); each other edit has its own.
constexpr UserLabelSlot kSlots[] = {
    {2968, 1955, 0},  {2969, 0, 1},     {2970, 0, 2},     {2971, 0, 3},     {2972, 0, 4},     {2973, 0, 5},
    {2974, 1956, 6},  {2975, 1957, 7},  {2976, 1958, 8},  {2977, 1959, 9},  {2978, 1960, 10}, {2979, 1961, 11},
    {2980, 1962, 12}, {2981, 1963, 13}, {2982, 1964, 14}, {2983, 1965, 15}, {2984, 1966, 16}, {2985, 1967, 17},
};

// Edit ids run in step with the user labels: 2968 plus the label index. Label 14, for example, has
// edit 2982 in row 6, column 3, next to static 1964, "Number:", in column 2. A new field needs a
// row in kSlots as well as its controls here. Each edit takes at most 25 characters.
constexpr CtrlSpec kControls[] = {
    {.id = 1955, .kind = CtrlKind::Label, .caption = "Check Boxes:", .row = 0, .col = 0},
    {.id = 2968, .kind = CtrlKind::Edit, .limit = 25, .row = 0, .col = 1},
    {.id = 2969, .kind = CtrlKind::Edit, .limit = 25, .row = 1, .col = 1},
    {.id = 2970, .kind = CtrlKind::Edit, .limit = 25, .row = 2, .col = 1},
    {.id = 2971, .kind = CtrlKind::Edit, .limit = 25, .row = 3, .col = 1},
    {.id = 2972, .kind = CtrlKind::Edit, .limit = 25, .row = 4, .col = 1},
    {.id = 2973, .kind = CtrlKind::Edit, .limit = 25, .row = 5, .col = 1},
    {.id = 1956, .kind = CtrlKind::Label, .caption = "List &1:", .row = 0, .col = 2},
    {.id = 2974, .kind = CtrlKind::Edit, .limit = 25, .row = 0, .col = 3},
    {.id = 1957, .kind = CtrlKind::Label, .caption = "List &2:", .row = 1, .col = 2},
    {.id = 2975, .kind = CtrlKind::Edit, .limit = 25, .row = 1, .col = 3},
    {.id = 1958, .kind = CtrlKind::Label, .caption = "List &3:", .row = 2, .col = 2},
    {.id = 2976, .kind = CtrlKind::Edit, .limit = 25, .row = 2, .col = 3},
    {.id = 1959, .kind = CtrlKind::Label, .caption = "List &4:", .row = 3, .col = 2},
    {.id = 2977, .kind = CtrlKind::Edit, .limit = 25, .row = 3, .col = 3},
    {.id = 1960, .kind = CtrlKind::Label, .caption = "List &5:", .row = 4, .col = 2},
    {.id = 2978, .kind = CtrlKind::Edit, .limit = 25, .row = 4, .col = 3},
    {.id = 1961, .kind = CtrlKind::Label, .caption = "List &6:", .row = 5, .col = 2},
    {.id = 2979, .kind = CtrlKind::Edit, .limit = 25, .row = 5, .col = 3},
    {.id = 1962, .kind = CtrlKind::Label, .caption = "Date 1:", .row = 6, .col = 0},
    {.id = 2980, .kind = CtrlKind::Edit, .limit = 25, .row = 6, .col = 1},
    {.id = 1963, .kind = CtrlKind::Label, .caption = "Date 2:", .row = 7, .col = 0},
    {.id = 2981, .kind = CtrlKind::Edit, .limit = 25, .row = 7, .col = 1},
    {.id = 1964, .kind = CtrlKind::Label, .caption = "Number:", .row = 6, .col = 2},
    {.id = 2982, .kind = CtrlKind::Edit, .limit = 25, .row = 6, .col = 3},
    {.id = 1965, .kind = CtrlKind::Label, .caption = "Currency:", .row = 7, .col = 2},
    {.id = 2983, .kind = CtrlKind::Edit, .limit = 25, .row = 7, .col = 3},
    {.id = 1966, .kind = CtrlKind::Label, .caption = "Text 1:", .row = 8, .col = 0},
    {.id = 2984, .kind = CtrlKind::Edit, .limit = 25, .row = 8, .col = 1},
    {.id = 1967, .kind = CtrlKind::Label, .caption = "Text 2:", .row = 8, .col = 2},
    {.id = 2985, .kind = CtrlKind::Edit, .limit = 25, .row = 8, .col = 3},
};
constexpr DialogTemplate kTemplate{.id = CustomLabelsPageDlg::kTemplateId, .controls = kControls};

}  // namespace

// The page adds no state of its own. Both tables are constants with static storage, so they exist
// before any page is made and outlast it.
CustomLabelsPageDlg::CustomLabelsPageDlg(FolderVol& folder) : UserLabelsPageDlg(kTemplate, kSlots, folder) {}
