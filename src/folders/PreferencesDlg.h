#pragma once
// The base of the "Preferences" dialog: the run-program entries, the browser
// options, the miscellaneous options and the duplicate test, each read from
// the accessor of its owner and written back on OK. The application shell's
// dialog derives from it for the word-processor, fax, paging, sound and shell
// controls of the same template and calls these steps for the rest.
//
// OK checks every value before it writes any: a refused value leaves every
// setting as it was.
#include "framework/controls/CheckBox.h"
#include "framework/controls/RadioGroup.h"
#include "framework/controls/StdColorCombo.h"
#include "framework/dialogs/Dialog.h"
#include "framework/edits/ControlEdit.h"
#include "framework/edits/LongEdit.h"
#include "util/Seam.h"

#include <array>

// The network-refresh timer, which the shared start-up runs and registers.
class RefreshTimerControl {
public:
    virtual ~RefreshTimerControl() = default;
    // The timer takes the period of the [Browser] RefreshTime setting.
    virtual void UpdateRefreshTimer() = 0;
};

template <> RefreshTimerControl& Seam<RefreshTimerControl>::Default();

class PreferencesDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kTemplateId = 10370,
        kIdFirstLabel = 10377, kIdFirstExe = 10381, kIdTagColor = 10385, kIdCustScrollBar = 10386,
        kIdSaveDesktop = 10387, kIdSearchTimeout = 10466, kIdCreateLinks = 10467, kIdConfirmCancel = 10468,
        kIdRefresh = 10470, kIdToolTips = 10478, kIdNoDuplicates = 10494, kIdShowDuplicates = 10495,
        kIdSkipDuplicates = 10496, kIdPassword = 163, kIdUseAsShell = 2968,
    };
    static constexpr int kRunTypes = 4;
    static constexpr int kWhiteIndex = 15;

    explicit PreferencesDlg(QWidget* parent = nullptr);
    // The template's control table, for derived dialogs that extend it.
    static const DialogTemplate& Template();

protected:
    // A derived dialog's template, which holds every control of this one.
    PreferencesDlg(QWidget* parent, const DialogTemplate& tmpl);
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    void UpdateOK();
    bool IsChecked(const CheckBox& box) const;

    std::array<ControlEdit, kRunTypes> m_labels;
    std::array<ControlEdit, kRunTypes> m_exeNames;
    StdColorCombo m_tagColor;
    LongEdit m_searchTimeout;
    LongEdit m_refresh;
    CheckBox m_custScrollBar, m_saveDesktop, m_confirmCancel, m_createLinks, m_toolTips;
    RadioGroup m_duplicates;
};

void RunPreferencesDlg(QWidget* parent = nullptr);
