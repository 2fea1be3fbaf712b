#pragma once
// A FILEMGT table: the Document Manager's log of document files, one row per
// document (the default table "FILEMGT" in the data directory). The fields
// of the user labels carry the current labels as captions.
//
// Deleting a row deletes its file only when the user chose that in the
// Document Manager's delete confirmation, which names the files: the caller
// hands the chosen paths over first (ApproveFileDeletion). Every other path
// that deletes rows (the record dialog, the linked-record actions, another
// program's request, a move) deletes the row alone, whatever the setting
// says, because the file name may have come from outside.
#include "db/Volume.h"
#include "modules/documents/FileMgtFields.h"

#include <QSet>
#include <QString>

class FileMgtVol : public Volume {
public:
    static constexpr std::uint16_t kViewType = 5;

    // An empty name is "FILEMGT".
    explicit FileMgtVol(const QString& name = QString());

    std::uint16_t GetViewType() override { return kViewType; }
    // The File Name alone.
    int GetDuplicateFields(std::uint16_t* list, int nMax) override;
    // The current row with its links; before that its file, when the path
    // was approved and names an existing file ("Unable to delete file..."
    // when the removal fails, and the row goes anyway).
    [[nodiscard]] DbResult DeleteRecord() override;
    // The current user labels on the captions of fields 4 to 7.
    void SetupFields(bool bOpened) override;
    // 13 fields and field 2 named "_Uid"; else the version message.
    bool IsValidTable() override;
    QString GetDefaultName() override;
    bool Create() override;
    bool CreateIndexes(bool bOnlyMissing) override;

    // The files the next deletions may remove, exactly as stored; each is
    // used once. ForgetApprovedFiles drops what was not used.
    void ApproveFileDeletion(const QString& path) { m_approved.insert(path); }
    void ForgetApprovedFiles() { m_approved.clear(); }

    static bool IsDocumentTable(Volume& volume);

private:
    QSet<QString> m_approved;
};

// "FILEMGT"
QString GetFileMgtTableName();
