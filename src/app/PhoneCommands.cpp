#include "app/PhoneCommands.h"

#include "modules/phonelog/DialSetupDlg.h"
#include "modules/phonelog/DialerDlg.h"
#include "modules/phonelog/PhoneCalls.h"
#include "modules/phonelog/PhoneLogSetupDlg.h"

#include <QWidget>

namespace {

struct PhoneCommand {
    unsigned id;
    void (*run)(QWidget* parent);
};

constexpr PhoneCommand kPhoneCommands[] = {
    {4787, [](QWidget* parent) { RunDialer(parent); }},                            // "&Dialer..."
    {4799, [](QWidget* parent) { (void)AnswerCall(parent); }},                     // "&Answer Call..."
    {4806, [](QWidget* parent) { PhoneLogSetupDlg dlg(parent); (void)dlg.Execute(); }},   // "Pho&ne Log Setup..."
    {4807, [](QWidget* parent) { DialSetupDlg dlg(parent); (void)dlg.Execute(); }},       // "D&ial Setup..."
};

const PhoneCommand* Find(unsigned id)
{
    for (const PhoneCommand& command : kPhoneCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

} // namespace

bool RunPhoneCommand(unsigned commandId, QWidget* parent)
{
    const PhoneCommand* command = Find(commandId);
    if (!command)
        return false;
    command->run(parent);
    return true;
}

bool UpdatePhoneCommand(unsigned commandId, bool& enabled)
{
    if (!Find(commandId))
        return false;
    enabled = true;
    return true;
}
