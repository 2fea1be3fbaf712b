#include "modules/todos/TodosRec.h"

#include "browser/links/LinkInfo.h"
#include "db/Volume.h"
#include "modules/todos/TodosFields.h"
#include "modules/todos/TodosSettings.h"
#include "util/ErrorCode.h"
#include "util/ErrorReport.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <array>

namespace {

constexpr ErrorCode kSite = MakeErrorCode(kLibModules, 203, 0);
constexpr int kDescriptionLimit = 512;

struct DefaultLabel {
    unsigned id;
    const char* caption;
};
// The built-in captions of the ten user fields, by their string ids.
constexpr std::array<DefaultLabel, TodosRec::USER_LABELS_COUNT> GauDefLabelIds = {{
    {10283, "UserCheckbox 1"}, {10284, "UserCheckbox 2"}, {10289, "UserText 1:"}, {10290, "UserText 2:"},
    {10265, "UserList 1:"},    {10266, "UserList 2:"},    {10267, "UserList 3:"}, {10268, "UserList 4:"},
    {10269, "UserList 5:"},    {10270, "UserList 6:"},
}};

// "UserList 1:" gives the key "UserList 1". Reading and writing must form the key alike, or a
// saved caption would not be found again.
QString KeyOf(const QString& caption)
{
    QString key = caption;
    key.remove(QLatin1Char('&'));
    key.remove(QLatin1Char(':'));
    return key;
}

}  // namespace

TodosRec::TodosRec(Volume& volume) : Record(volume) {}

QString TodosRec::GetDescription() const { return BuildTodoDescription(*this); }

LinkInfo TodosRec::GetLinkInfo() const { return BuildTodoLinkInfo(*this); }

QString BuildTodoDescription(const Record& record)
{
    QString text = record.GetString(FID_TODOS_DESCRIPTION).left(kDescriptionLimit);
    // Blanks replace characters one for one, so the text stays within the 512 it was cut to.
    for (QChar& c : text) {
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    // Tested after the blanks are in: a description of line breaks alone stays a row of blanks and
    // does not become "None".
    if (text.isEmpty())
        return HasResString(11335) ? LoadResString(11335) : QStringLiteral("None");
    return text;
}

LinkInfo BuildTodoLinkInfo(const Record& record)
{
    LinkInfo info;
    if (const Volume* volume = record.GetVolume())
        info.tableFile = volume->GetName();
    info.viewType = TodosRec::kRecordType;
    info.uid = record.GetUid();
    info.description = BuildTodoDescription(record);
    info.date = record.IsBlank(FID_TODOS_DUE_DATE) ? Date(Date::kNullDayNumber) : record.GetDate(FID_TODOS_DUE_DATE);
    return info;
}

QString TodosRec::GetDefaultUserLabel(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(GauDefLabelIds.size())) {
        ReportError(kSite | __LINE__, "nIndex < DIM(GauDefLabelIds)");
        return QString();
    }
    const DefaultLabel& label = GauDefLabelIds[static_cast<std::size_t>(nIndex)];
    return HasResString(label.id) ? LoadResString(label.id) : QString::fromLatin1(label.caption);
}

QString TodosRec::GetUserLabel(int nIndex)
{
    if (nIndex < 0 || nIndex >= USER_LABELS_COUNT) {
        ReportError(kSite | __LINE__, "nIndex < TodosRec::USER_LABELS_COUNT");
        return QString();
    }
    const QString builtIn = GetDefaultUserLabel(nIndex);
    // The key follows the built-in caption, so a changed resource string would miss captions saved
    // under the old one.
    return GetIniString(TodoListSection(), KeyOf(builtIn), builtIn);
}

bool TodosRec::SetUserLabel(int nIndex, const QString& text)
{
    if (nIndex < 0 || nIndex >= USER_LABELS_COUNT) {
        ReportError(kSite | __LINE__, "nIndex < TodosRec::USER_LABELS_COUNT");
        return false;
    }
    return WriteIniString(TodoListSection(), KeyOf(GetDefaultUserLabel(nIndex)), text);
}
