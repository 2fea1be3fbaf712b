#pragma once
// Page Size: names a page size of [Page Size] and gives its width and height
// in inches (1.00 to 99.00). OK is enabled only while all three are filled.
#include "framework/dialogs/Dialog.h"
#include "framework/edits/FilterEdit.h"
#include "framework/edits/NumberEdit.h"

class PageSizeDlg : public Dialog {
public:
    enum : unsigned { kTemplateId = 4733, kIdName = 2801, kIdWidth = 2750, kIdHeight = 2751 };

    // An empty name for a new page size.
    PageSizeDlg(QWidget* parent, const QString& name);

    QString m_name;
    int m_width = 0;    // hundredths of an inch, set by OK
    int m_height = 0;

protected:
    unsigned InitControls() override;
    bool OnDialogCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void UpdateOK();

    FilterEdit m_nameEdit;
    NumberEdit m_widthEdit;
    NumberEdit m_heightEdit;
};
