/*
 * Answers the word processor's fax requests by turning a number and its dial format into one dial
 * string, and sends a PDF through the configured fax manager's command line. Send passes the
 * number on unchanged, so it must already be a dial string as the other methods return it.
 */
#include "modules/outside/OutsideFax.h"

#include "db/Record.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/dial/DialString.h"
#include "modules/outside/ContactNumbers.h"
#include "modules/outside/FaxNumberQuestion.h"
#include "modules/outside/OutsidePrograms.h"
#include "modules/outside/OutsideRun.h"

OutsideFax::OutsideFax() : m_scope(*this) {}

bool OutsideFax::IsConfigured() { return HasFaxManager(); }

std::optional<FaxService::Recipient> OutsideFax::AskRecipient(QWidget* parent)
{
    const std::optional<FaxNumberQuestion::Answer> answer = Seam<FaxNumberQuestion>::Get().AskWithPicking(parent);
    if (!answer)
        return std::nullopt;
    return Recipient{BuildDialString(answer->number, answer->dialFormat), answer->name, answer->company};
}

// Takes only the volume from the argument and reads the record there afresh; a record of another
// kind of volume, a failed read or a missing number gives an empty string.
QString OutsideFax::ContactFaxNumber(Record& contact)
{
    auto* table = dynamic_cast<ContactVol*>(contact.GetVolume());
    if (!table)
        return {};
    ContactRec rec(*table);
    if (rec.Read() != kDbOk)
        return {};
    std::uint16_t format = 0;
    const QString number = FindContactFaxNumber(rec, &format);
    return number.isEmpty() ? number : BuildDialString(number, format);
}

// No value means the question was declined, an empty string that it was answered without a number.
std::optional<QString> OutsideFax::AskContactFaxNumber(QWidget* parent, const QString& nameAtCompany)
{
    QString number;
    std::uint16_t format = 0;
    if (!AskFaxNumber(parent, nameAtCompany, number, format))
        return std::nullopt;
    return number.isEmpty() ? number : BuildDialString(number, format);
}

// Without a fax manager the command line is empty, which RunOutsideProgram refuses with a message.
bool OutsideFax::Send(QWidget* parent, const QString& pdf, const Recipient& to)
{
    return RunOutsideProgram(parent, GetFaxCommandLine(pdf, to.number, to.name, to.company), kOutsideRunTimeoutMs);
}
