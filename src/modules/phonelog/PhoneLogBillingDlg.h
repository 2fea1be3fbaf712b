#pragma once
// The "Custom" page: the billing of the call (billable, rate per period of
// minutes, exact or rounded up, the computed total) and the two user list
// fields. The total follows the dialog's duration on every timer tick and
// on every change of the billing controls.
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/RadioGroup.h"
#include "framework/edits/CurrencyEdit.h"
#include "framework/edits/LongEdit.h"
#include "modules/phonelog/CallBilling.h"
#include "modules/phonelog/PhoneLogPageDlg.h"

#include <cstdint>

class PhoneLogBillingDlg : public PhoneLogPageDlg {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 4754,
        kIdBillable = 2851, kIdRate = 2852, kIdPeriod = 2853, kIdExact = 2854, kIdRoundUp = 2855,
        kIdTotal = 2850, kIdList1 = 2974, kIdList2 = 2975, kIdLabel1 = 2703, kIdLabel2 = 2704, kIdSetup = 95,
        kIdFirstGroupLabel = 3700, kIdLastGroupLabel = 3705,
    };

    PhoneLogBillingDlg();

    // Computes and shows the total with the duration last taken; answers it.
    double UpdateTotal();
    // A billable call's total follows the dialog's duration.
    void RecomputeIfBillable();
    CallBilling GetBilling() const;

    void LoadPage(bool bFirst) override;
    bool ValidatePage() override;

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;

private:
    void EnableBilling();
    // The page comes to the front with the focus on the refused control.
    void ShowRefused(QWidget* control);
    void ShowCaptions(bool bRename);

    CheckBox m_billable;
    CurrencyEdit m_rate;
    LongEdit m_period;
    RadioGroup m_method;
    ComboBox m_lists[2];
    std::int64_t m_durationSeconds = 0;
    bool m_bLoading = false;
};
