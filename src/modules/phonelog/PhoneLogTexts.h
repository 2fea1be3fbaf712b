#pragma once
// The phone log's and the dialler's string-table ids, and the text of an id
// (with the built-in text when the table lacks it, as in tests without
// resources).
#include <QString>

enum : unsigned {
    kOutcomeFirstId = 27100,        // "Answered" ... "Incoming", six in code order
    kCallTypeFirstId = 27110,       // "Incoming", "Outgoing"
    kNothingToDialId = 27120,       // an outgoing call whose number has no digits
    kUserLabelFirstId = 27130,      // "User &1:", "User &2:"
    kPhoneLogTitleId = 27140,       // "Phone Log"
    kPhoneLogDlgBusyId = 5123,      // "This operation is not available when the Phone Log dialog box is visible."
    kNoLinkedContactId = 5131,      // "There is no linked contact."
    kSpeedDialGoneId = 5132,        // "Unable to find speed dial entry (%ld)."
    kAskDeleteSpeedDialId = 5047,   // "Delete selected speed dial entry?"
    kCannotBeBlankId = 5064,        // "Cannot be blank."
    kBlankSpeedDialId = 5087,       // "Blank phone numbers cannot be added to Speed Dial."
    kSpeedDialTitleId = 5048,       // "Speed Dial"
    kNoNameId = 5037,               // "<No Name>"
    kAtSeparatorId = 5046,          // " @ "
};

QString PhoneLogText(unsigned id);
// A caption without its '&' and ':'.
QString StripUserCaption(const QString& caption);

enum : unsigned { kCallNounFirstId = 27150 };   // "call", "Call", "calls", "Calls"
