#pragma once
// The "Custom" page of the Custom Field Setup dialog: the captions of the
// contact's 18 custom fields (user labels 0-17).
#include "modules/contacts/UserLabelsPageDlg.h"

class CustomLabelsPageDlg : public UserLabelsPageDlg {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 4743;

    explicit CustomLabelsPageDlg(FolderVol& folder);
};
