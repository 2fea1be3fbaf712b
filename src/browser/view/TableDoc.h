#pragma once
// The document of every record module: owns exactly one table and answers
// what kind of records it holds and how they are called. It also carries the
// change notice between windows: a view that changed records tells every
// document of its template, and every other view of the same table re-reads
// it (never the sender).
#include "browser/links/LinkInfo.h"
#include "framework/mdi/Document.h"

#include <cstdint>
#include <memory>
#include <vector>

class BrowseView;
class DocTemplate;
class Record;
class Volume;

class TableDoc : public Document {
public:
    static constexpr std::uint16_t kNoRecordType = 0x7FFF;
    static constexpr unsigned kFolderNounId = 10261;
    static constexpr unsigned kFoldersNounId = 10262;

    TableDoc();
    ~TableDoc() override;

    // Takes the table and opens it on the key; false when the open failed
    // (the open has reported why) and the document must be abandoned.
    [[nodiscard]] bool AttachVolume(std::unique_ptr<Volume> volume, std::uint16_t uKey = 0);
    // Takes the table closed, for a document whose frame opens the table its
    // window shows.
    void AttachClosedVolume(std::unique_ptr<Volume> volume) { m_volume = std::move(volume); }
    Volume* GetVolume() const { return m_volume.get(); }

    // The window title of the template when the document has one, else title.
    void SetDocTitle(const QString& title);

    virtual std::uint16_t GetRecordType() { return kNoRecordType; }
    virtual QString GetNounSingular();      // "record"
    virtual QString GetNounSingularCap();   // "Record"
    virtual QString GetNounPlural();        // "records"
    virtual QString GetNounPluralCap();     // "Records"
    // String ids of the nouns of one folder and of several ("Folder", "Folders").
    virtual unsigned GetFolderNounId() { return kFolderNounId; }
    virtual unsigned GetFoldersNounId() { return kFoldersNounId; }
    virtual bool CanDragRows() { return true; }
    virtual bool IsValidSortField(std::uint16_t) { return false; }
    virtual QString GetRecordDescription(Record&) { return QString(); }
    // A new, unopened table of the document's kind; none for the base.
    virtual std::unique_ptr<Volume> CreateVolume() { return nullptr; }

    // The record's descriptor for links: the table's path, the record type,
    // the uid and the description; no date or time.
    LinkInfo GetLinkInfo(Record& record);

    // The module's section of the private INI file: the window title of the
    // document's template (its record type's); empty outside a template.
    QString GetIniSection();

    // The views of the document, in the order they were made.
    void AddView(BrowseView* view);
    void RemoveView(BrowseView* view);
    const std::vector<BrowseView*>& Views() const { return m_views; }

    // Tells every view of the template's documents that the table changed;
    // the sender (may be none) is passed over.
    static void UpdateTemplateDocs(DocTemplate* tmpl, Volume& table, BrowseView* sender);
    // Every other browse view of the template (of the table's record type
    // when one is given) takes its table's display settings again.
    static void NotifySettingsChanged(DocTemplate* tmpl, Volume* table);

private:
    std::unique_ptr<Volume> m_volume;
    std::vector<BrowseView*> m_views;
};

// "LastSort" (an index id) in the document's section: the browse view writes
// it when the user picks another sort.
void SetLastSort(TableDoc& doc, std::uint16_t index);
