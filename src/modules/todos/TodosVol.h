#pragma once
// A TODOS table: the default table "TODOS" or the table of one to-do list
// folder. Deleting a to-do deletes its reminder row and its links; copying
// one into this table gives the copy a reminder row of its own, never the
// source's. The formatters of Priority, Status and Reminder are shared by
// every TodosVol: made by the first one alive and deleted with the last.
#include "folders/FolderVol.h"
#include "modules/todos/TodosFields.h"

class TodosVol : public FolderVol {
public:
    static constexpr std::uint16_t kViewType = 1;
    static constexpr unsigned kReminderBitmapId = 4936;

    // No name: not bound to a table (a change notice to every to-do view).
    TodosVol();
    // An empty name is "TODOS".
    explicit TodosVol(const QString& name);
    ~TodosVol() override;

    std::uint16_t GetViewType() override { return kViewType; }
    [[nodiscard]] DbResult DeleteRecord() override;
    int CopyRecord(Record& source) override;
    void SetupFields(bool bOpened) override;
    bool IsValidTable() override;
    QString GetDefaultName() override;
    bool Create() override;
    bool CreateIndexes(bool bOnlyMissing) override;
    void SetFieldCaptions() override;
    QString GetDefaultUserLabel(int nLabel) override;

    static bool IsTodosTable(Volume& volume);
    static bool IsTodosTable(const std::vector<DbFieldDesc>& fields);
    // Every completed to-do deleted with its reminder; the count deleted.
    int DeleteCompleted();

private:
    void AcquireFormatters();
};

// "TODOS"
QString GetTodosTableName();
