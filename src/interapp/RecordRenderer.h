#pragma once
// Renders chosen records of a kind for another program, as the kind's
// tables say (RecordKinds.h): the tab-separated text or the fixed binary
// block. The renderer only reads; the messages about what it found are the
// caller's (RecordRequests).
//
// The text begins with the count of the records it holds ("%5d"), which is
// written last, so that it always counts what was sent; the text stops
// before a record that would take it past kMaxRecordBlock bytes.
#include "interapp/RecordKinds.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <span>

class Volume;

struct RenderedRecords {
    QByteArray bytes;   // the text with its closing NUL, or the block
    int count = 0;      // records in it
    bool bCut = false;  // the text stopped before the last records
    int withoutFax = 0; // fax recipients sent without a fax number
};

// Fax numbers the user gave for recipients without one, by contact uid.
using AskedFaxNumbers = QHash<std::int32_t, QString>;

// The uids are read in order from the open table; a uid the table no longer
// holds is passed over.
RenderedRecords RenderRecordText(const RecordKindRow& kind, Volume& table, std::span<const std::int32_t> uids,
                                 bool dialStrings, const AskedFaxNumbers& asked = {});
// The block for exactly the uids given; call BinaryBlockSize first.
RenderedRecords RenderRecordBlock(const RecordKindRow& kind, Volume& table, std::span<const std::int32_t> uids,
                                  bool dialStrings, const AskedFaxNumbers& asked = {});
// Header plus count records.
std::uint64_t BinaryBlockSize(const BinaryLayout& layout, std::size_t count);

// The UTF-8 of a text in a fixed field: at most size - 1 bytes, never a cut
// character, NUL-filled to size.
void PutFixedText(char* field, std::size_t size, const QString& text);
