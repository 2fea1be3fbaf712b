#pragma once
// Page Setup: four margins in hundredths of an inch, typed in inches with two
// decimals (0.00 to 6.00). Margins that leave no room on the page of the
// application's printer are refused.
#include "framework/dialogs/Dialog.h"
#include "framework/edits/NumberEdit.h"

#include <QSizeF>

class PageSetupDlg : public Dialog {
public:
    enum : unsigned { kTemplateId = 10458, kIdLeft = 10472, kIdRight = 10473, kIdTop = 10474, kIdBottom = 10475 };

    PageSetupDlg(QWidget* parent, int left, int top, int right, int bottom, const DialogTemplate* tmpl = nullptr);

    int m_left, m_top, m_right, m_bottom;   // hundredths of an inch

    // The page of the application's printer in inches.
    static QSizeF PageSizeInches();

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    NumberEdit m_edits[4];
};
