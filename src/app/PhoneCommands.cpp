/*
 * Ties four command ids to lambdas that open the phone dialogs over the main window, and hands the
 * rows out as a span.
 */
#include "app/PhoneCommands.h"

#include "modules/phonelog/DialSetupDlg.h"
#include "modules/phonelog/DialerDlg.h"
#include "modules/phonelog/PhoneCalls.h"
#include "modules/phonelog/PhoneLogSetupDlg.h"

#include <QWidget>

namespace {

constexpr CommandRow<MainApp> kPhoneCommands[] = {
    {.id = 4787, .run = [](MainApp& app) { RunDialer(app.GetMainWnd()); }},          // "&Dialer..."
    {.id = 4799, .run = [](MainApp& app) { (void)AnswerCall(app.GetMainWnd()); }},   // "&Answer Call..."
    {.id = 4806, .run = [](MainApp& app) { (void)PhoneLogSetupDlg(app.GetMainWnd()).Execute(); }},   // "Pho&ne Log Setup..."
    {.id = 4807, .run = [](MainApp& app) { (void)DialSetupDlg(app.GetMainWnd()).Execute(); }},       // "D&ial Setup..."
};

} // namespace

// The span holds no rows itself; it stays valid because kPhoneCommands has static storage.
std::span<const CommandRow<MainApp>> PhoneCommands() { return kPhoneCommands; }
