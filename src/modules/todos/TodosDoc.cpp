#include "modules/todos/TodosDoc.h"

#include "modules/todos/TodosRec.h"
#include "modules/todos/TodosVol.h"
#include "util/ResString.h"

namespace {

constexpr unsigned kFolderNounId = 4870;    // "To-Do List", also the pane's context menu
constexpr unsigned kFoldersNounId = 4871;   // "To-Do Lists"

QString Text(unsigned id, const char* fallback)
{
    return HasResString(id) ? LoadResString(id) : QString::fromUtf8(fallback);
}

}  // namespace

TodosDoc::TodosDoc()
{
    // A table that does not open has been reported; the window then refuses to be made.
    (void)AttachVolume(CreateVolume());
}

std::uint16_t TodosDoc::GetRecordType() { return TodosVol::kViewType; }
QString TodosDoc::GetNounSingular() { return Text(4629, "to-do item"); }
QString TodosDoc::GetNounSingularCap() { return Text(4630, "To-Do Item"); }
QString TodosDoc::GetNounPlural() { return Text(4631, "to-do items"); }
QString TodosDoc::GetNounPluralCap() { return Text(4632, "To-Do Items"); }
unsigned TodosDoc::GetFolderNounId() { return kFolderNounId; }
unsigned TodosDoc::GetFoldersNounId() { return kFoldersNounId; }
QString TodosDoc::GetRecordDescription(Record& record) { return BuildTodoDescription(record); }
std::unique_ptr<Volume> TodosDoc::CreateVolume() { return std::make_unique<TodosVol>(GetTodosTableName()); }
bool TodosDoc::IsValidFolderTable(const std::vector<DbFieldDesc>& fields) { return TodosVol::IsTodosTable(fields); }
