#pragma once
// The To-Do List's document: one to-do table (a TodosVol, owned), with the
// nouns of to-do items and a to-do's text as its description.
#include "folders/FolderTableDoc.h"

class TodosDoc : public FolderTableDoc {
public:
    static constexpr unsigned kTemplateId = 4610;

    // Attaches a TodosVol on "TODOS".
    TodosDoc();

    std::uint16_t GetRecordType() override;
    QString GetNounSingular() override;      // "to-do item"
    QString GetNounSingularCap() override;   // "To-Do Item"
    QString GetNounPlural() override;        // "to-do items"
    QString GetNounPluralCap() override;     // "To-Do Items"
    unsigned GetFolderNounId() override;     // "To-Do List"
    unsigned GetFoldersNounId() override;    // "To-Do Lists"
    QString GetRecordDescription(Record& record) override;
    std::unique_ptr<Volume> CreateVolume() override;
    bool IsValidFolderTable(const std::vector<DbFieldDesc>& fields) override;
};
