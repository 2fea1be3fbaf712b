#pragma once
// An edit for a date in the short form, read back in the [Intl] order.
#include "framework/edits/ControlEdit.h"
#include "util/Date.h"

class DateEdit : public ControlEdit {
public:
    void SetDate(const Date& date, bool bMarkModified = true);
    Date GetDate() const;

    bool CanSpellCheck() override { return false; }
    // A text that is no date is kept as typed, not reformatted.
    void Reformat() override;
    bool IsReadable() const override;
    void WarnUnreadable() const override;

private:
    QString m_shownText;   // the text last shown and its date, see NumberEdit
    Date m_shownDate{Date::kNullDayNumber};
};
