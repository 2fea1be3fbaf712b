#pragma once
// The drop-down of a date or time combo: a pop-up that holds the picker
// instead of a list, shown under the combo's edit field. What the picker
// reports (0x36C7, 0x3714, 0x3668) goes on to the combo; showing it tells the
// combo (0x3721) so that the picker takes the combo's value.
#include <QFrame>

#include <functional>

class QComboBox;

// Whether the event opens a picker combo's drop-down: a click on the arrow, F4 or Alt+Down.
bool OpensDropDown(QComboBox* combo, QEvent* event);

class DropListWnd : public QFrame {
public:
    using Forward = std::function<void(unsigned message, void* pointer)>;

    DropListWnd(QWidget* combo, Forward forward);
    // Shows the drop-down under the combo with the picker's size plus the margin.
    void ShowUnder(QWidget* combo, QWidget* picker, int margin);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Forward m_forward;
};
