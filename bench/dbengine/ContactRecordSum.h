#pragma once
// Reads every field of a contact record as the program's types, so that a
// benchmark pays for decoding the whole row; a failed read ends the run.
// The engine's own benchmarks read the texts as views, as the limit's reader
// reads its row buffers in place; the browser's take them as strings, as its
// grid's fill does.
#include "ContactSchema.h"
#include "platform/dbengine/DbCursor.h"
#include "platform/dbengine/DbRecord.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstdlib>

// How a reader takes a record's texts: as strings of its own (GetString,
// sharing the record's) or as views of the record's storage (GetStringView).
enum class TextRead { Shared, View };

template <TextRead kRead = TextRead::Shared>
std::int64_t ConsumeRecord(const DbRecord& r)
{
    std::int64_t sum = 0;
    QString text;
    QStringView view;
    std::int32_t n = 0;
    double d = 0;
    bool blank = false;
    const auto must = [](DbResult result) {
        if (result != kDbOk)
            std::abort();
    };
    for (std::uint16_t f = 1; f <= 80; ++f) {
        switch (kContactFields[f - 1].code[0]) {
        case 'A':
            if constexpr (kRead == TextRead::View) {
                must(r.GetStringView(f, view, blank));
                sum += view.size();
            } else {
                must(r.GetString(f, text, blank));
                sum += text.size();
            }
            break;
        case '$': must(r.GetDouble(f, d, blank)); sum += static_cast<std::int64_t>(d); break;
        case 'M':
        case 'O': sum += r.IsBlank(f); break;
        default: must(r.GetInt(f, n, blank)); sum += n; break;
        }
    }
    return sum;
}

// The engine's first screen: the count, then the first rows read by position.
template <TextRead kRead = TextRead::Shared>
std::int64_t ReadFirstScreen(DbCursor& cursor, int rows)
{
    DbRecord r;
    cursor.InitRecord(r);
    std::int32_t count = 0;
    (void)cursor.GetRecordCount(count);
    std::int64_t sum = count;
    for (int n = 1; n <= rows; ++n) {
        if (cursor.GoToSeqNo(n) != kDbOk || cursor.Read(&r) != kDbOk)
            std::abort();
        sum += ConsumeRecord<kRead>(r);
    }
    return sum;
}
