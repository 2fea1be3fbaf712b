/*
 * Asks how much of a series to delete, on a dialog built from one of three constant templates that
 * differ in id, title and radio captions. The template id given to the constructor picks the
 * template, InitControls checks the middle radio button, and CheckOK turns the checked button into
 * m_choice for GetChoice. The control ids are shared by the three templates, so the same code
 * serves them all.
 */
#include "modules/calendar/DeleteSeriesChoiceDlg.h"

#include "util/ErrorCode.h"
#include "util/ErrorReport.h"

#include <array>

namespace {

using Dlg = DeleteSeriesChoiceDlg;


constexpr std::array<CtrlSpec, 6> ChoiceControls(const char* all, const char* current, const char* upcoming)
{
    return {{
        {.id = Dlg::kIdAllRelated, .kind = CtrlKind::Radio, .caption = all, .style = kCtlGroup, .row = 0, .col = 0},
        {.id = Dlg::kIdCurrentOnly, .kind = CtrlKind::Radio, .caption = current, .row = 1, .col = 0},
        {.id = Dlg::kIdAllUpcoming, .kind = CtrlKind::Radio, .caption = upcoming, .row = 2, .col = 0},
        {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 1},
        {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 1},
        {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 1},
    }};
}

constexpr auto kActivities =
    ChoiceControls("&All Related Activities", "&Current Activity Only", "All &Upcoming Activities");
constexpr auto kReminders = ChoiceControls("&All Related Reminders", "&Current Reminder Only", "All &Upcoming Reminders");
constexpr auto kBirthdays = ChoiceControls("&All Related Birthdays", "&Current Birthday Only", "All &Upcoming Birthdays");

constexpr DialogTemplate kTemplates[] = {
    {.id = Dlg::kActivitiesTemplateId, .caption = "Delete Recurring Activities", .controls = kActivities},
    {.id = Dlg::kRemindersTemplateId, .caption = "Delete Recurring Reminders", .controls = kReminders},
    {.id = Dlg::kBirthdaysTemplateId, .caption = "Delete Birthdays", .controls = kBirthdays},
};

const DialogTemplate& TemplateOf(unsigned id)
{
    for (const DialogTemplate& tmpl : kTemplates) {
        if (tmpl.id == id)
            return tmpl;
    }
    // An unknown id is reported, yet the base class still needs a template to be built from, so
    // the activities one stands in.
    ReportError(MakeErrorCode(kLibModules, 72, __LINE__), "Assertion failure.");
    return kTemplates[0];
}

}  // namespace

DeleteSeriesChoiceDlg::DeleteSeriesChoiceDlg(QWidget* parent, unsigned templateId)
    : Dialog(parent, TemplateOf(templateId))
{
}

unsigned DeleteSeriesChoiceDlg::InitControls()
{
    // The three ids must stay consecutive and in the order of the choice enum, because CheckOK
    // stores the group's index as the choice: 2550 is 0, 2552 is 2.
    m_group.Init(this, kIdAllRelated, 3);
    m_group.SetCheckedId(kIdCurrentOnly);
    return kIdCurrentOnly;
}

bool DeleteSeriesChoiceDlg::CheckOK()
{
    int index = kCurrentOnly;
    // If the query fails, m_choice keeps its earlier value.
    if (m_group.QueryCheck(&index))
        m_choice = index;
    return true;
}
