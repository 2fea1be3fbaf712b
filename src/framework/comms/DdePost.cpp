/*
 * Answers a client of the program's own service; the pointer form of PostDdeData settles the
 * length and hands over to the byte array form, which checks the size and sends.
 */
#include "framework/comms/DdePost.h"

#include "platform/ipc/IpcConversation.h"
#include "util/MessageBox.h"

#include <cstring>

bool PostDdeAck(IpcConversation& client, const QString& item)
{
    client.Acknowledge(true, item);
    return true;
}

bool PostDdeData(IpcConversation& client, const QString& item, const char* data, int length)
{
    if (!data)
        data = "";
    // The count includes the NUL: "abc" with length 0 gives 4.
    if (length <= 0)
        length = int(std::strlen(data)) + 1;
    return PostDdeData(client, item, QByteArray(data, length));
}

bool PostDdeData(IpcConversation& client, const QString& item, const QByteArray& data)
{
    // With the 4-byte header, 65532 bytes still fit and 65533 do not.
    if (data.size() + 4 > kMaxDdeDataBlock) {
        WarningBox(14141);
        return false;
    }
    return client.SendData(CF_TEXT, item, data);
}
