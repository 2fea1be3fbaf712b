/*
 * Answers another program's request for records: the item name selects a row, the row's kind sets
 * up the picker, and the picker hands the chosen rows to a callback that renders and sends them.
 * The callback runs while the picker is still open, and its result tells the picker whether the
 * choice was accepted. RenderRequest makes its refusals on number and size first, asks for missing
 * fax numbers next, and renders last, so the user is not questioned about a choice that would be
 * refused.
 */
#include "interapp/RecordRequests.h"

#include "db/Volume.h"
#include "framework/base/WaitCursor.h"
#include "framework/base/WinApp.h"
#include "interapp/RecordPicker.h"
#include "interapp/RecordRenderer.h"
#include "modules/contacts/ContactRec.h"
#include "modules/contacts/ContactVol.h"
#include "modules/outside/ContactNumbers.h"
#include "platform/ipc/IpcConversation.h"
#include "platform/ipc/IpcMessage.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

#include <QApplication>

namespace {

enum : unsigned {
    kTooManyCopiedId = 5104,   // "Too many records selected.  Only the first %d were copied."
    kBlockTooLargeId = 5108,
    kNoFaxNumbersId = 5070,    // "There were %ld contact(s) with no fax number."
};
// Also keeps the count within the five characters of the text's count field and the 16 bits of the
// block's.
constexpr int kMostSelected = 32766;
constexpr std::uint16_t kTextFormat = 1;

// Columns are name, kind, binary block, dial strings. Here the names with "-S" are the binary
// ones, and only "TYAPI-S Contacts2" asks for dial strings. Clients match on these names, so
// changing one breaks its callers.
constexpr RequestItemRow kItems[] = {
    {"FWAPI Recipients Request", RecordKind::FaxRecipients, false, false},
    {"TYAPI Fax Recipients", RecordKind::FaxRecipients, false, false},
    {"TYAPI-S Fax Recipients", RecordKind::FaxRecipients, true, false},
    {"TYAPI Contacts", RecordKind::Contacts, false, false},
    {"TYAPI-S Contacts", RecordKind::Contacts, true, false},
    {"TYAPI Contacts2", RecordKind::Contacts, false, false},
    {"TYAPI-S Contacts2", RecordKind::Contacts, true, true},
    {"TYAPI To-Do's", RecordKind::Todos, false, false},
    {"TYAPI-S To-Do's", RecordKind::Todos, true, false},
    {"TYAPI Events", RecordKind::Events, false, false},
    {"TYAPI-S Events", RecordKind::Events, true, false},
    {"TYAPI Alerts", RecordKind::Alerts, false, false},
    {"TYAPI-S Alerts", RecordKind::Alerts, true, false},
    {"TYAPI Phone Logs", RecordKind::PhoneLogs, false, false},
    {"TYAPI-S Phone Logs", RecordKind::PhoneLogs, true, false},
    {"TYAPI Documents", RecordKind::Documents, false, false},
    {"TYAPI-S Documents", RecordKind::Documents, true, false},
};

// The fax numbers of the chosen recipients without one, asked for one by
// one; none when the user chose to cancel the rest (the request fails). A
// recipient the user gave no number stays without one.
std::optional<AskedFaxNumbers> AskMissingFaxNumbers(Volume& table, std::span<const std::int32_t> uids)
{
    AskedFaxNumbers asked;
    auto* contacts = dynamic_cast<ContactVol*>(&table);
    // An empty map, unlike no value, lets the request go on without any questions.
    if (!contacts)
        return asked;
    // Over the picker that is open.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent && WinApp::TheApp())
        parent = WinApp::TheApp()->GetMainWnd();
    ContactRec contact(*contacts);
    for (const std::int32_t uid : uids) {
        // Passes over uids that cannot be read, as the renderer does, and contacts that already
        // have a number.
        if (table.FindUid(uid) != 0 || contact.Read() != kDbOk || !ContactFaxNumber(contact).isEmpty())
            continue;
        QString number;
        std::uint16_t format = 0;
        // Cancelling drops the numbers already entered too; RenderRequest then returns nothing.
        if (!AskFaxNumber(parent, contact.GetNameAtCompany(), number, format))
            return std::nullopt;
        // A recipient left out of the map falls back to the contact's empty number in the
        // renderer, and so counts as being without fax.
        if (!number.isEmpty())
            asked.insert(uid, number);
    }
    return asked;
}

}  // namespace

std::span<const RequestItemRow> RequestItemRows() { return kItems; }

const RequestItemRow* FindRequestItem(const QString& item)
{
    // The first match wins. The pointer refers to the static table and stays valid for the life of
    // the program.
    for (const RequestItemRow& row : kItems)
        if (item.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

std::optional<RequestAnswer> RenderRequest(const RequestItemRow& row, const PickedRecords& picked)
{
    const RecordKindRow* kind = FindRecordKind(row.kind);
    if (!kind || !picked.table)
        return std::nullopt;
    // The records counted are those of the chosen scope: what is sent.
    const std::size_t count = picked.uids.size();
    if (count > std::size_t(kMostSelected)) {
        WarningBox(kind->tooManyId, kMostSelected);
        return std::nullopt;
    }
    if (row.bBinary) {
        // An empty choice is refused only for the binary form; as text it goes out as a header
        // with the count 0.
        const std::uint64_t size = BinaryBlockSize(kind->binary, count);
        if (count < 1 || size > kMaxRecordBlock) {
            WarningBox(kBlockTooLargeId, static_cast<unsigned long>(size), static_cast<int>(count),
                       static_cast<unsigned long>(MostRecords(kind->binary)));
            return std::nullopt;
        }
    }
    // Asked only once the rows are known to be sent.
    AskedFaxNumbers asked;
    if (kind->kind == RecordKind::FaxRecipients && picked.bPromptFax) {
        std::optional<AskedFaxNumbers> given = AskMissingFaxNumbers(*picked.table, picked.uids);
        if (!given)
            return std::nullopt;
        asked = std::move(*given);
    }
    // Created after the fax number questions, so those dialogs do not run under it.
    WaitCursor wait;
    RequestAnswer answer;
    if (row.bBinary) {
        RenderedRecords block = RenderRecordBlock(*kind, *picked.table, picked.uids, row.bDialStrings, asked);
        // Shown here, with answer.withoutFax left at 0, so AnswerRecordRequest does not warn a
        // second time. With the prompt checked the user has already been asked, and no warning
        // follows.
        if (block.withoutFax > 0 && !picked.bPromptFax)
            WarningBox(kNoFaxNumbersId, static_cast<long>(block.withoutFax));
        answer.bytes = std::move(block.bytes);
        return answer;
    }
    RenderedRecords text = RenderRecordText(*kind, *picked.table, picked.uids, row.bDialStrings, asked);
    // A cut text is not a refusal: the user is told how many records fitted, and those are still
    // sent.
    if (text.bCut)
        WarningBox(kTooManyCopiedId, text.count);
    if (!picked.bPromptFax)
        answer.withoutFax = text.withoutFax;
    answer.bytes = std::move(text.bytes);
    return answer;
}

bool AnswerRecordRequest(IpcConversation& client, const QString& item)
{
    // An unknown item or kind ends here, before any picker is shown.
    const RequestItemRow* row = FindRequestItem(item);
    const RecordKindRow* kind = row ? FindRecordKind(row->kind) : nullptr;
    if (!kind)
        return false;
    PickerSetup setup;
    setup.kind = kind;
    setup.mode = PickerMode::Request;
    setup.bRows = true;
    setup.bFaxPrompt = row->kind == RecordKind::FaxRecipients;
    setup.bForClient = true;
    setup.client = &client;
    // The picker may stay open for long; this pointer turns null if the conversation object is
    // destroyed meanwhile, which a plain reference could not show.
    QPointer<IpcConversation> guard(&client);
    // Set by the callback and read after Pick returns. The callback can run more than once, since
    // a refused choice leaves the picker open.
    bool bSent = false;
    int withoutFax = 0;
    const bool bOk = Seam<RecordPicker>::Get().Pick(setup, [&](PickedRecords& picked) {
        if (!guard || guard->HasClientLeft())
            return false;
        std::optional<RequestAnswer> answer = RenderRequest(*row, picked);
        if (!answer)
            return false;   // the picker stays open
        // The same format number goes with text and binary answers, so the client has to tell them
        // apart by the item it asked for.
        bSent = guard->SendData(kTextFormat, item, answer->bytes);
        withoutFax = answer->withoutFax;
        return bSent;
    });
    // Held back until the picker has returned and the data is out, so the message does not delay
    // the client. Binary answers carry 0 here.
    if (bOk && bSent && withoutFax > 0)
        WarningBox(kNoFaxNumbersId, static_cast<long>(withoutFax));
    return bOk && bSent;
}
