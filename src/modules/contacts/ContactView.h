#pragma once
// The Phone Book's browse view: the contact table in the record browser,
// Add and Edit through the contact dialog, and the contact commands. The
// commands whose work lives elsewhere (dialling, letters, merges, paging,
// faxing) are shown and stay disabled until that work is registered.
#include "browser/BrowseView.h"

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

    // The contact dialog (ContactDialogRunner); true when contacts changed.
    bool EditRecord(int mode, const LinkInfo* link) override;

    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;

    // Whether the command is one of the contact commands above.
    static bool IsContactCommand(unsigned id);
};
