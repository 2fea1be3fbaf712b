#pragma once
// An edit for a time of day in the [Intl] form, or for a duration in the
// 24-hour form with two-digit hours.
#include "framework/edits/ControlEdit.h"
#include "util/Time.h"

class TimeEdit : public ControlEdit {
public:
    void SetWithSeconds(bool b) { m_withSeconds = b; }
    void SetDuration(bool b) { m_duration = b; }

    void SetTime(const Time& time, bool bMarkModified = true);
    Time GetTime() const;

    bool CanSpellCheck() override { return false; }
    // A text that is no time is kept as typed, not reformatted.
    void Reformat() override;
    bool IsReadable() const override;
    void WarnUnreadable() const override;

private:
    bool m_withSeconds = false;
    bool m_duration = false;
    QString m_shownText;   // the text last shown and its time, see NumberEdit
    Time m_shownTime{0u};
};
