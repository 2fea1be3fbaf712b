#pragma once
// The Document Manager's browse view: the FILEMGT table in the record
// browser, Add and Edit through the Document dialog, and the module's
// commands (a table, below): open, print and send the selected documents,
// and Delete through the delete confirmation that names the files.
//
// Rows dragged out carry their files (text/uri-list), for file managers,
// mail programs and editors; one row dragged in from another module's
// browser makes a new document linked to that record.
#include "browser/view/BrowseView.h"

class FileMgtDoc;
class FileMgtVol;
class QMimeData;

class FileMgtView : public BrowseView {
public:
    static constexpr unsigned kCmdOpenDocuments = 4795;
    static constexpr unsigned kCmdPrintDocuments = 4796;
    static constexpr unsigned kCmdSendDocuments = 4797;

    explicit FileMgtView(FileMgtDoc& doc, QWidget* parent = nullptr);
    ~FileMgtView() override;

    bool EditRecord(RecordEditMode mode, const LinkInfo* link) override;
    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;

    FileMgtVol& GetDocuments() const;
    void OnOpenDocuments(bool bPrint);
    void OnSendDocuments();
    // The delete confirmation, then the rows, with the files chosen there.
    void OnDeleteDocuments();

    bool CanAcceptForeignRows(BrowseView& source);
    bool AcceptForeignRows(BrowseView& source);
    // The file URLs of the selected rows (in grid order) into the drag's data;
    // false when no row names a file.
    bool AddDragFiles(QMimeData& data);
    // Open and Print at the end of the grid's context menu.
    std::span<const GridMenuItem> GetContextMenuItems() const override;

protected:
    bool event(QEvent* event) override;
};
