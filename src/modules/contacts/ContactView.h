#pragma once
// The Phone Book's browse view: the contact table in the record browser,
// Add and Edit through the contact dialog, and the contact commands. The
// commands whose work lives elsewhere (dialling; letters, merges, paging and
// faxing) are enabled when that work has registered itself (ContactDialHook,
// ContactLetterHook).
#include "browser/view/BrowseView.h"

class ContactDoc;

class ContactView : public BrowseView {
public:
    static constexpr unsigned kCmdDialContact = 4800;
    static constexpr unsigned kCmdCopyContact = 4816;
    static constexpr unsigned kCmdWriteLetter = 5152;
    static constexpr unsigned kCmdMailFaxMerge = 4790;
    static constexpr unsigned kCmdBroadcastPaging = 4791;
    static constexpr unsigned kCmdBroadcastFaxing = 4792;

    explicit ContactView(ContactDoc& doc, QWidget* parent = nullptr);
    ~ContactView() override;

    // The contact dialog (ContactDialogRunner); true when contacts changed.
    bool EditRecord(RecordEditMode mode, const LinkInfo* link) override;

    // The Phone Book's command table, then the browse view's.
    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;

    // Whether the command is one of the contact commands above.
    static bool IsContactCommand(unsigned id);

    // Rows dragged from another view: rows of a phone book by the browser's
    // rule (copied or moved); one row of another record type makes a new
    // contact linked to its record, several are refused.
    bool CanAcceptForeignRows(BrowseView& source);
    // The selected contacts' address blocks, with salutations, on the clipboard.
    void OnCopyContact();
    // The active row's contact, dialled on the phone the user picks.
    void OnDialContact();
    [[nodiscard]] bool AcceptForeignRows(BrowseView& source);

protected:
    bool event(QEvent* event) override;
};

// Every Phone Book view re-reads its table: for the calendar, the reminders
// and the linked-record action after they changed a contact. The hint is
// passed on for the views that tell changes apart.
void NotifyContactsChanged(std::uint32_t hint);
