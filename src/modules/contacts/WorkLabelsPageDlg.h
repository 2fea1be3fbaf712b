#pragma once
// The "Work/Personal" page of the Custom Field Setup dialog: the captions of
// the address and work fields (user labels 18-24).
#include "modules/contacts/UserLabelsPageDlg.h"

class WorkLabelsPageDlg : public UserLabelsPageDlg {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 4742;
    static constexpr unsigned kFirstEditId = 1968;   // 1968-1974: user labels 18-24

    explicit WorkLabelsPageDlg(FolderVol& folder);
};
