// Calendar Setup and Find Activity offscreen, their controls found by id.
#include "CalendarFixture.h"

#include "modules/calendar/CalendarSettings.h"
#include "modules/calendar/CalendarSetupDlg.h"
#include "modules/calendar/FindActivityDlg.h"
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using SetupDlg = CalendarSetupDlg;
using Find = FindActivityDlg;

QComboBox* ComboOf(Dialog& dlg, unsigned id) { return qobject_cast<QComboBox*>(dlg.Item(id)); }
QAbstractButton* ButtonOf(Dialog& dlg, unsigned id) { return qobject_cast<QAbstractButton*>(dlg.Item(id)); }

void Choose(Dialog& dlg, unsigned id, std::uint32_t data)
{
    QComboBox* combo = ComboOf(dlg, id);
    ASSERT_NE(combo, nullptr);
    bool bFound = false;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toUInt() == data) {
            combo->setCurrentIndex(i);
            bFound = true;
        }
    }
    ASSERT_TRUE(bFound) << id << " " << data;
}

TEST(CalendarSetupDlg, ADayThatDoesNotEndAfterItStartsIsRefusedBeforeAnyWrite)
{
    struct Case { std::uint32_t start; std::uint32_t end; };
    for (const Case& c : {Case {1700, 800}, Case {800, 800}}) {
        FakeProfile profile;
        RecordingMessageBoxes boxes;
        SetupDlg dlg;
        dlg.Create();
        Choose(dlg, SetupDlg::kIdFirstDaySlot, c.start);
        Choose(dlg, SetupDlg::kIdLastDaySlot, c.end);
        ButtonOf(dlg, SetupDlg::kIdShowCallBacks)->setChecked(false);
        dlg.OnOK();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(boxes.LastText(), "Day End must be greater than Day Start.");
        // Nothing was written: not the slots, not the check box before them.
        EXPECT_EQ(GetCalendarInt(kCalFirstDaySlot), 800);
        EXPECT_EQ(GetCalendarInt(kCalLastDaySlot), 1700);
        EXPECT_EQ(GetCalendarInt(kCalShowCallBacks), 1);
    }
}

TEST(CalendarSetupDlg, ShowsTheSettingsAndStoresThemWithTheFirstColourForAForeignOne)
{
    FakeProfile profile;
    ASSERT_TRUE(SetCalendarColour(kCalConflictColor, 0x123456));   // no colour of the combo
    ASSERT_TRUE(SetCalendarInt(kCalFirstDayOfWeek, 0));
    ASSERT_TRUE(SetCalendarInt(kCalViewsToUpdate, -3));           // outside the group: opens all the same
    ASSERT_TRUE(SetCalendarInt(kCalUseDaySlice, 1));
    SetupDlg dlg;
    dlg.Create();
    EXPECT_EQ(ComboOf(dlg, SetupDlg::kIdConflictColor)->currentIndex(), 0);
    EXPECT_EQ(ComboOf(dlg, SetupDlg::kIdFirstDayOfWeek)->currentText(), "<Current Day>");
    EXPECT_EQ(ComboOf(dlg, SetupDlg::kIdFirstDayOfWeek)->itemText(1), "Sunday");
    EXPECT_EQ(ComboOf(dlg, SetupDlg::kIdNumberOfWeekDays)->currentText(), "5");
    EXPECT_EQ(ComboOf(dlg, SetupDlg::kIdDaySlice)->currentText(), "30 min");
    EXPECT_TRUE(ButtonOf(dlg, SetupDlg::kIdCurrentView)->isChecked());
    EXPECT_TRUE(ButtonOf(dlg, SetupDlg::kIdUseDaySlice)->isChecked());

    // The custom length taking the focus chooses it.
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ComboOf(dlg, SetupDlg::kIdNewEventSlice)->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(ButtonOf(dlg, SetupDlg::kIdUseCustom)->isChecked());

    Choose(dlg, SetupDlg::kIdFirstDaySlot, 700);
    Choose(dlg, SetupDlg::kIdLastDaySlot, 1900);
    Choose(dlg, SetupDlg::kIdNumberOfWeekDays, 7);
    ButtonOf(dlg, SetupDlg::kIdNewViewsOnly)->setChecked(true);
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(GetCalendarInt(kCalFirstDaySlot), 700);
    EXPECT_EQ(GetCalendarInt(kCalLastDaySlot), 1900);
    EXPECT_EQ(GetCalendarInt(kCalNumberOfWeekDays), 7);
    EXPECT_EQ(GetCalendarInt(kCalViewsToUpdate), 0);
    EXPECT_EQ(GetCalendarInt(kCalUseDaySlice), 0);
    EXPECT_EQ(GetCalendarColour(kCalConflictColor), ComboOf(dlg, SetupDlg::kIdConflictColor)->itemData(0).toUInt());
}

class FindActivityDlgTest : public CalendarFixture {};

TEST_F(FindActivityDlgTest, FindNextStartsAtTheFirstActivityAndThenContinues)
{
    const std::int32_t a = Add({.text = QStringLiteral("Budget review"), .date = Date(3, 18, 2024)});
    (void)Add({.text = QStringLiteral("Lunch"), .date = Date(3, 19, 2024)});
    const std::int32_t c = Add({.text = QStringLiteral("budget close"), .date = Date(3, 20, 2024)});
    RecordingMessageBoxes boxes;
    std::vector<std::pair<std::int32_t, std::int32_t>> shown;   // (day, uid)
    bool bSelectable = true;
    Find dlg([this] { return &Agenda(); },
             [&](const Date& day, std::int32_t uid) {
                 shown.emplace_back(day.GetDayNumber(), uid);
                 return bSelectable;
             });
    dlg.Create();
    EXPECT_FALSE(dlg.Item(Find::kIdFirstActivity)->isEnabled());
    EXPECT_FALSE(dlg.Item(Find::kIdStartGroup)->isEnabled());
    EXPECT_TRUE(ButtonOf(dlg, Find::kIdFirstActivity)->isChecked());
    ComboOf(dlg, Find::kIdText)->setEditText(QStringLiteral("BUDGET"));
    ButtonOf(dlg, Find::kIdFindNext)->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::make_pair(Date(3, 18, 2024).GetDayNumber(), a));
    EXPECT_TRUE(dlg.Item(Find::kIdCurrentActivity)->isEnabled());
    EXPECT_TRUE(ButtonOf(dlg, Find::kIdCurrentActivity)->isChecked());
    ButtonOf(dlg, Find::kIdFindNext)->click();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].second, c);
    const std::int32_t last = dlg.LastHit();
    ButtonOf(dlg, Find::kIdFindNext)->click();   // the end
    EXPECT_EQ(boxes.LastText(), "Activity not found.");
    EXPECT_EQ(dlg.LastHit(), last);
    ButtonOf(dlg, Find::kIdFirstActivity)->setChecked(true);   // restart
    bSelectable = false;                                      // an activity without a time
    ButtonOf(dlg, Find::kIdFindNext)->click();
    EXPECT_EQ(shown.back().second, a);
    EXPECT_EQ(boxes.LastText(), "Unable to select activity.");
    EXPECT_TRUE(dlg.isVisible() || !dlg.result());   // the dialog stays open
}

TEST_F(FindActivityDlgTest, SubstringIsTheStoredChoiceAndAnEmptyTextFindsNothing)
{
    (void)Add({.text = QStringLiteral("Team budget")});
    ASSERT_TRUE(SetCalendarInt(kCalFindContaining, 1));
    RecordingMessageBoxes boxes;
    int selected = 0;
    Find dlg([this] { return &Agenda(); }, [&](const Date&, std::int32_t) { return ++selected > 0; });
    dlg.Create();
    EXPECT_TRUE(ButtonOf(dlg, Find::kIdSubstring)->isChecked());
    ButtonOf(dlg, Find::kIdFindNext)->click();
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(boxes.boxes.isEmpty());
    ComboOf(dlg, Find::kIdText)->setEditText(QStringLiteral("budget"));
    ButtonOf(dlg, Find::kIdFindNext)->click();
    EXPECT_EQ(selected, 1);
    ButtonOf(dlg, Find::kIdSubstring)->setChecked(false);
    ButtonOf(dlg, Find::kIdFirstActivity)->setChecked(true);
    ButtonOf(dlg, Find::kIdFindNext)->click();
    EXPECT_EQ(boxes.LastText(), "Activity not found.");
    EXPECT_EQ(GetCalendarInt(kCalFindContaining), 0);
}

}   // namespace
