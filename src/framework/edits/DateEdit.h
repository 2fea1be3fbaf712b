#pragma once
// An edit for a date in the short form, read back in the [Intl] order.
#include "framework/edits/ControlEdit.h"
#include "util/Date.h"

class DateEdit : public ControlEdit {
public:
    void SetDate(const Date& date, bool bMarkModified = true);
    Date GetDate() const;

    bool CanSpellCheck() override { return false; }
    void Reformat() override;

private:
    QString m_shownText;   // the text last shown and its date, see NumberEdit
    Date m_shownDate{Date::kNullDayNumber};
};
