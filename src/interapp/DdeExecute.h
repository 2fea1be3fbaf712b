#pragma once
// The execute commands carried out: one handler per row of the command
// table (DdeCommands.h), in the same order. A handler answers whether the
// command did what it asked; refusals show their message on this screen.
//
// A command text longer than kDdeCommandTextMax is refused whole before any
// handler runs (IsDdeCommandTooLong), never cut.
#include <QString>

#include <cstdint>
#include <span>

class PickedContactsAction;

// Runs the command text; true when it was carried out.
bool RunDdeCommand(const QString& command);
bool IsDdeCommandTooLong(const QString& command);

// What the merge commands do with the contacts chosen in their picker:
// merge into a document of an outside word processor (print or fax), or
// copy the contacts' information into it. The outside programs register
// theirs; without one the picker says the merge cannot be run and stays open.
class PickedContactsAction {
public:
    enum class Mode : std::uint8_t { PrintMerge, FaxMerge, FaxDocument, CopyContactInfo };
    virtual ~PickedContactsAction() = default;
    // True when done: the picker closes.
    virtual bool Run(Mode mode, int wordProcessor, const QString& document, bool bPromptFax, const QString& table,
                     std::span<const std::int32_t> uids) = 0;
};
