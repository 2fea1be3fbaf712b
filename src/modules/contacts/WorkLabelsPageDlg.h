#pragma once
// The "Work/Personal" page of the Custom Field Setup dialog: the captions of
// the address and work fields (user labels 18-24).
#include "modules/contacts/UserLabelsPageDlg.h"

class WorkLabelsPageDlg : public UserLabelsPageDlg {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 4742;

    explicit WorkLabelsPageDlg(FolderVol& folder);
};
