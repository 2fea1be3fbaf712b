#pragma once
// The combos that go with the recurrence codes: the recurrence combo (codes
// in the dialogs' order), the span combo, the weekday combo ("Sunday" ..
// "Saturday", item data 1-7) and the time-unit combo of durations and lead
// times ("Minute(s)" .. "Month(s)", item data 0-4) with its filters. Each
// attaches a plain combo of the dialog and selects its first item; false
// when the dialog has no such control.
class ComboBox;
class QWidget;

bool AttachRecurrenceCombo(QWidget* dialog, unsigned id, ComboBox& combo);
bool AttachSpanCombo(QWidget* dialog, unsigned id, ComboBox& combo);
bool AttachWeekdayCombo(QWidget* dialog, unsigned id, ComboBox& combo);
// Filter 1: minutes and hours; 2: days, weeks and months; other: all five.
bool AttachLeadUnitCombo(QWidget* dialog, unsigned id, int filter, ComboBox& combo);
void RefillLeadUnitCombo(int filter, ComboBox& combo);
void FilterLeadUnitCombo(int filter, ComboBox& combo);
