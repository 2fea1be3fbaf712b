#pragma once
// Which part of a recurring series to delete: all of it, the current member
// only, or the members still ahead; on one of three templates (activities,
// reminders, birthdays).
#include "framework/controls/RadioGroup.h"
#include "framework/dialogs/Dialog.h"

class DeleteSeriesChoiceDlg : public Dialog {
    Q_OBJECT
public:
    enum : unsigned {
        kActivitiesTemplateId = 4675, kRemindersTemplateId = 4677, kBirthdaysTemplateId = 5149,
        kIdAllRelated = 2550, kIdCurrentOnly = 2551, kIdAllUpcoming = 2552,
    };
    enum : int { kAllRelated = 0, kCurrentOnly = 1, kAllUpcoming = 2 };

    DeleteSeriesChoiceDlg(QWidget* parent, unsigned templateId);

    // The choice stored on OK (current only until then).
    int GetChoice() const { return m_choice; }

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    RadioGroup m_group;
    int m_choice = kCurrentOnly;
};
