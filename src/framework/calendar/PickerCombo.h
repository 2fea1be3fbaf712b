#pragma once
// An editable combo box whose drop-down holds a picker instead of a list
// (the date and time combos). It opens the drop-down on the arrow, F4 or
// Alt+Down, and reformats its text when it loses the focus or [Intl] changes.
#include "framework/controls/ComboBox.h"

class DropListWnd;

class PickerCombo : public ComboBox {
public:
    ~PickerCombo() override;

    void Attach(QWidget* dialog, unsigned id);
    // Rewrites the text in the current [Intl] form.
    virtual void Reformat() = 0;
    void ShowDropDown(bool bShow);
    DropListWnd* DropDown() const { return m_drop; }

    bool OnChildNotify(unsigned code) override;

protected:
    PickerCombo();

    // Makes the picker as a child of the drop-down (on the first showing).
    virtual QWidget* CreatePicker(QWidget* drop) = 0;
    // The room around the picker inside the drop-down.
    virtual int PickerMargin() const = 0;
    // What the drop-down passes on from the picker.
    virtual void OnDropMessage(unsigned message, void* pointer) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DropListWnd* m_drop = nullptr;      // a child of the combo
    QWidget* m_picker = nullptr;        // a child of the drop-down
};
