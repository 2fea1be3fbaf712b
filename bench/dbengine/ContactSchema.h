#pragma once
// The contact table's 80 fields (names and type codes), for the benchmarks
// of the table engine and the database layer, and a generator of plausible
// records for it, with a pool of prepared values.
#include <QString>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

struct BenchField {
    const char* name;
    const char* code;
};

inline constexpr std::array<BenchField, 80> kContactFields = {{
    {"Last Name", "A35"}, {"First Name", "A35"}, {"_Uid", "I"}, {"Company", "A45"},
    {"Position", "A25"}, {"Assistant", "A25"}, {"Category", "A25"}, {"Department", "A25"},
    {"Title", "A25"}, {"Spouse", "A25"}, {"Work Street 1", "A35"}, {"Work Street 2", "A35"},
    {"Work City", "A25"}, {"Work State", "A25"}, {"Work Zip Code", "A15"}, {"Work Country", "A25"},
    {"Work Extension", "A7"}, {"_Address Type", "A25"}, {"Personal Street 1", "A35"},
    {"Personal Street 2", "A35"}, {"Personal City", "A25"}, {"Personal State", "A25"},
    {"Personal Zip Code", "A15"}, {"Personal Country", "A25"}, {"_Personal Extension", "A7"},
    {"Work Phone", "A25"}, {"Personal Phone", "A25"}, {"Phone 3", "A25"}, {"Phone 4", "A25"},
    {"Phone 5", "A25"}, {"Phone 6", "A25"}, {"_Phone Setup 1", "S"}, {"_Phone Setup 2", "S"},
    {"_Phone Setup 3", "S"}, {"_Phone Setup 4", "S"}, {"_Phone Setup 5", "S"}, {"_Phone Setup 6", "S"},
    {"_Is Speed Dial 1", "L"}, {"_Is Speed Dial 2", "L"}, {"_Is Speed Dial 3", "L"},
    {"_Is Speed Dial 4", "L"}, {"_Is Speed Dial 5", "L"}, {"_Is Speed Dial 6", "L"},
    {"Phone Label 3", "A15"}, {"Phone Label 4", "A15"}, {"Phone Label 5", "A15"}, {"Phone Label 6", "A15"},
    {"Use Custom Labels", "L"}, {"User Checkbox 1", "L"}, {"User Checkbox 2", "L"},
    {"User Checkbox 3", "L"}, {"User Checkbox 4", "L"}, {"User Checkbox 5", "L"},
    {"User Checkbox 6", "L"}, {"User List 1", "A25"}, {"User List 2", "A25"}, {"User List 3", "A25"},
    {"User List 4", "A25"}, {"User List 5", "A25"}, {"User List 6", "A25"}, {"User Date 1", "D"},
    {"User Date 2", "D"}, {"User Number", "I"}, {"User Currency", "$"}, {"User Text 1", "A25"},
    {"User Text 2", "A25"}, {"Mail Name", "A25"}, {"Mail Address", "A45"}, {"_Reminder", "I"},
    {"_View", "S"}, {"_User Name", "A35"}, {"_Object Uid", "I"}, {"Notes", "M1"}, {"_OLE Object", "O1"},
    {"Display Birthday", "I"}, {"Birthday", "D"}, {"Call Back Scheduled", "I"}, {"Call Back Date", "D"},
    {"_Display Special Date", "I"}, {"_Special Date", "D"},
}};

// Primary key fields and the unique-id field of the contact table.
inline constexpr std::array<std::uint16_t, 3> kContactKey = {1, 2, 3};
inline constexpr std::uint16_t kContactUidField = 3;

// The value of one field of bench record i: text for A fields (at most the
// field's size), a number otherwise; about one text field in five is blank.
// The last name makes the key order differ from the insertion order.
inline QString BenchText(int field, int i, int size)
{
    if (field == 1)
        return QStringLiteral("Name%1").arg((static_cast<std::uint32_t>(i) * 2654435761u) % 1000003u, 7, 10,
                                            QLatin1Char('0'));
    if (field == 2)
        return QStringLiteral("First %1").arg(i % 977);
    if ((field * 7 + i) % 5 == 0)
        return QString();
    return QStringLiteral("F%1 value %2").arg(field).arg(i).left(size);
}

inline std::int32_t BenchInt(int field, int i, char code)
{
    switch (code) {
    case 'S': return (i + field) % 8;
    case 'L': return (i + field) % 2;
    case 'D': return 2450000 + (i % 20000);
    default: return field == 3 ? i + 1 : (i * 31 + field) % 100000;
    }
}

inline constexpr int kPoolRows = 1000;

// Prepared values: kPoolRows rows of every field, so that the loops measure
// storing and reading rather than making texts. Key fields vary per record.
struct BenchPool {
    std::vector<std::vector<QString>> text;       // [row][field - 1]
    std::vector<std::vector<std::int32_t>> ints;
    BenchPool() : text(kPoolRows), ints(kPoolRows)
    {
        for (int r = 0; r < kPoolRows; ++r) {
            for (int f = 1; f <= 80; ++f) {
                const BenchField& field = kContactFields[f - 1];
                const int size = field.code[0] == 'A' ? std::atoi(field.code + 1) : 0;
                text[r].push_back(field.code[0] == 'A' ? BenchText(f, r, size) : QString());
                ints[r].push_back(BenchInt(f, r, field.code[0]));
            }
        }
    }
};

inline const BenchPool& ThePool()
{
    static const BenchPool pool;
    return pool;
}
