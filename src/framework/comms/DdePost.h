#pragma once
// The server's answers to a client of the program's own service: the
// positive acknowledgement of an item and the data of a request. The text
// data carries its closing NUL, as clients of the text format expect.
#include <QByteArray>
#include <QString>

class IpcConversation;

constexpr int kMaxDdeDataBlock = 64 * 1024;   // the data and its 4-byte header

// A positive acknowledgement for the item; TRUE.
bool PostDdeAck(IpcConversation& client, const QString& item);
// The data of a request in the text format. No data is the empty text; a
// length of 0 means the text up to its NUL, and the NUL. FALSE, after a
// message, when the data does not fit in one block, or when the client has
// gone.
bool PostDdeData(IpcConversation& client, const QString& item, const char* data, int length);
bool PostDdeData(IpcConversation& client, const QString& item, const QByteArray& data);
