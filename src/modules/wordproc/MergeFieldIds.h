#pragma once
// Merge field ids: contact field n of the CONTACT table is n + 20 (21 to
// 100); the computed and system fields have their own. A field in a document
// is a run of text whose character format names it (RichText::kMergeFieldName)
// and carries its id (RichText::kMergeFieldId); it shows "{name}".
#include <QString>

namespace MergeFieldId {
constexpr int kFirstContactField = 21;
constexpr int kLastContactField = 100;
constexpr int kContactFieldOffset = 20;
constexpr int kPrintDate = 210;
constexpr int kPrintTime = 211;
constexpr int kFullName = 212;
constexpr int kPage = 213;
constexpr int kPageCount = 214;
} // namespace MergeFieldId

// The names of the system fields, as "{name}" shows them.
struct SystemMergeField {
    int id;
    const char* name;
};
inline constexpr SystemMergeField kSystemMergeFields[] = {
    {MergeFieldId::kFullName, "Full Name"},   {MergeFieldId::kPageCount, "Page Count"},
    {MergeFieldId::kPage, "Page"},            {MergeFieldId::kPrintTime, "Print Time"},
    {MergeFieldId::kPrintDate, "Print Date"},
};

inline QString MergeFieldDisplayText(const QString& name) { return u'{' + name + u'}'; }
