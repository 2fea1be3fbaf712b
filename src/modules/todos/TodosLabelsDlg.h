#pragma once
// The "Custom Field Setup" dialog of a to-do list: the captions of its ten
// user fields, the folder's own or the [To-Do List] defaults. While "Use
// Default" is checked the edits show the defaults greyed and OK leaves the
// folder's own captions stored as they are. "Save as Default" writes the
// ten default captions at once, even when the dialog is then cancelled.
#include "framework/controls/CheckBox.h"
#include "framework/dialogs/Dialog.h"
#include "framework/edits/ControlEdit.h"

#include <array>

class TodosVol;

class TodosLabelsDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned { kTemplateId = 4714, kIdUseDefault = 2051, kIdSaveAsDefault = 2050, kIdCaption1 = 2001, kIdEdit1 = 2011 };
    static constexpr int kLimit = 25;

    explicit TodosLabelsDlg(TodosVol& todos, QWidget* parent = nullptr);

    // The captions may have changed (OK, or Save as Default).
    bool IsChanged() const { return m_bChanged; }

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    bool IsUsingDefaults() const;
    void UpdateControls();

    TodosVol& m_todos;
    CheckBox m_useDefault;
    std::array<ControlEdit, 10> m_edits;
    bool m_bChanged = false;
};
