#pragma once
// Notification codes that controls send their dialog with a command, by the
// values the program has always used, and the tests on them.

enum NotifyCode : unsigned {
    kNotifyClicked = 0,          // button clicked
    kNotifySelChange = 1,        // list or combo selection changed
    kNotifyDblClk = 2,           // double click in a list or combo box
    kNotifyComboSetFocus = 3,
    kNotifyListSetFocus = 4,     // a combo box's kill-focus shares this code
    kNotifyComboEditChange = 5,  // a list box's kill-focus shares this code
    kNotifyEditSetFocus = 256,
    kNotifyEditKillFocus = 512,
    kNotifyEditChange = 768,
    kNotifyListReselect = 13933, // the selected list item was picked again
    kNotifyComboReselect = 13934,
};

constexpr bool IsEditChangeNotify(unsigned code) { return code == 768 || code == 5; }
constexpr bool IsSelChangeNotify(unsigned code) { return code == 1; }
constexpr bool IsReselectNotify(unsigned code) { return code == 13933 || code == 13934; }
constexpr bool IsDblClkNotify(unsigned code) { return code == 2; }
constexpr bool IsClickedNotify(unsigned code) { return code == 0; }
constexpr bool IsSetFocusNotify(unsigned code) { return code == 3 || code == 4 || code == 256; }
constexpr bool IsKillFocusNotify(unsigned code) { return code == 4 || code == 5 || code == 512; }
