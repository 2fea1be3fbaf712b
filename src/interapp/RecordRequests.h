#pragma once
// The record requests: the items another program may ask for, one row each
// (the kind, text or the fixed binary block, phones as dial strings), and
// the answer: the kind's picker on the program's screen, then the chosen
// records rendered and sent as the request's data. Item names compare
// without regard to case. An item without a row, a kind without a table, a
// cancelled picker or a send that fails leaves the request unanswered (the
// conversation answers it negatively).
#include "interapp/RecordKinds.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>

class IpcConversation;
struct PickedRecords;

struct RequestItemRow {
    const char* name;
    RecordKind kind;
    bool bBinary;
    bool bDialStrings;
};

std::span<const RequestItemRow> RequestItemRows();
const RequestItemRow* FindRequestItem(const QString& item);

// Runs the item's picker for the client and sends what the user chose;
// true when the data went out.
bool AnswerRecordRequest(IpcConversation& client, const QString& item);

// The picked records rendered as the item says, after the checks on their
// number and size (each refusal shows its message), and for fax recipients
// with the prompt checked the numbers of those without one asked for; none
// when refused or the user cancelled the rest. The
// warning about recipients without a fax number is shown by the caller
// after the send (text) or here before it (binary).
struct RequestAnswer {
    QByteArray bytes;
    int withoutFax = 0;   // to warn about after the send
};
std::optional<RequestAnswer> RenderRequest(const RequestItemRow& row, const PickedRecords& picked);
