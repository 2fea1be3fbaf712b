/*
 * Gives the text of a string id, from the resources when they hold it and otherwise from a
 * constant table of built-in texts. Callers need not know which one answered.
 */
#include "modules/phonelog/PhoneLogTexts.h"

#include "util/ResString.h"

#include <iterator>

namespace {

struct Fallback { unsigned id; const char* text; };
// Ids in a group are the first id plus an offset, and for outcomes the offset is the code: 2 gives
// "Left Message".
constexpr Fallback kFallbacks[] = {
    {kOutcomeFirstId + 0, "Answered"},     {kOutcomeFirstId + 1, "Busy"},
    {kOutcomeFirstId + 2, "Left Message"}, {kOutcomeFirstId + 3, "No Answer"},
    {kOutcomeFirstId + 4, "Left Voice Mail"}, {kOutcomeFirstId + 5, "Incoming"},
    {kCallTypeFirstId + 0, "Incoming"},    {kCallTypeFirstId + 1, "Outgoing"},
    {kNothingToDialId, "The number has nothing to dial."},
    {kUserLabelFirstId + 0, "User &1:"},   {kUserLabelFirstId + 1, "User &2:"},
    {kPhoneLogTitleId, "Phone Log"},
    {kCallNounFirstId + 0, "call"},        {kCallNounFirstId + 1, "Call"},
    {kCallNounFirstId + 2, "calls"},       {kCallNounFirstId + 3, "Calls"},
    {kPhoneLogDlgBusyId, "This operation is not available when the Phone Log dialog box is visible."},
    {kNoLinkedContactId, "There is no linked contact."},
    {kSpeedDialGoneId, "Unable to find speed dial entry (%ld)."},
    {kAskDeleteSpeedDialId, "Delete selected speed dial entry?"},
    {kCannotBeBlankId, "Cannot be blank."},
    {kBlankSpeedDialId, "Blank phone numbers cannot be added to Speed Dial."},
    {kSpeedDialTitleId, "Speed Dial"},
    {kNoNameId, "<No Name>"},
    {kAtSeparatorId, " @ "},
};

} // namespace

QString PhoneLogText(unsigned id)
{
    if (HasResString(id))
        return LoadResString(id);
    for (const Fallback& f : kFallbacks)
        if (f.id == id)
            return QString::fromUtf8(f.text);
    // An id found in neither place is left to LoadResString to answer.
    return LoadResString(id);
}

// Every '&' and ':' goes, wherever it stands: "User &1:" becomes "User 1", a form that also serves
// as an INI key.
QString StripUserCaption(const QString& caption)
{
    QString text = caption;
    text.remove(QLatin1Char('&'));
    text.remove(QLatin1Char(':'));
    return text;
}
