#pragma once
// The calls of the program: one modeless Call dialog at a time records the
// call in progress. Starting a call stores the call of an open dialog first
// and opens a new dialog where the last one stood; the Dialer, Dial Contact,
// Answer Call and the Phone Log windows all go through here.
#include <QString>

#include <cstdint>

class AddPhoneLogDlg;
class BrowseView;
class LinkInfo;
class QWidget;
struct PendingCall;

// Begins a call: dialled when a number is given and noDial is false, else
// logged as incoming. Texts may be empty. 1 when the dialog was opened.
int StartPhoneCall(QWidget* parent, const QString& number, std::uint16_t dialFormat, const QString& lastName,
                   const QString& firstName, const QString& title, const QString& company,
                   const LinkInfo* contactLink, bool bNoDial);
// Logs an incoming call without a number.
int AnswerCall(QWidget* parent);
int ShowPhoneLogDlg(QWidget* parent, const LinkInfo* contactLink, const PendingCall* pending);
// The modeless dialog bound to the view: a new call (bNew) or the view's current one.
int ShowPhoneLogDlgForView(QWidget* parent, BrowseView& view, bool bNew, const LinkInfo* link,
                           const PendingCall* pending);
// Stores the open dialog's call and closes it (only when it belongs to the
// view, when one is given); 0 when the store failed and the dialog stays.
int ClosePhoneLogDlg(bool bFreeVolume, BrowseView* view);
bool IsPhoneLogDlgOpen();
// The modeless dialog, or null.
AddPhoneLogDlg* GetPhoneLogDlg();

// Called by the dialog when its OK or Cancel ended it.
void DestroyPhoneLogDlg(bool bFreeVolume);
// The modeless dialog ended by OK or Cancel: the next one opens at its
// template position; the module's table is freed.
void PhoneLogDlgEnded();
