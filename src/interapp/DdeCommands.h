#pragma once
// The execute commands other programs send on the "System" topic: their
// names in table order (the code of a command is its row), how a command
// text is cut into the command and its one argument, and the arguments of
// the merge commands (a word-processor number, a comma, a document).
//
// A command text is "[Name(argument)]": the name matches a row without
// regard to case and only as a whole word (the character after it is "(",
// "]", a blank or the end), so that "[AddContact" never answers for
// "[AddContactQ" nor for "[AddContacts". The argument is what lies between
// the first "(" and the last ")" after it.
#include <QString>

#include <array>
#include <optional>
#include <string_view>

enum class DdeCommand : int {
    AddEditContact = 0,
    AddEditTodo,
    AddEditAlert,
    AddEditEvent,
    AddEditPhoneLog,
    AddEditDocument,
    AddContact,
    AddContactQ,
    AddDocument,
    OpenDocument,
    FaxDocument,
    PrintMergeDocument,
    FaxMergeDocument,
    CopyContactInfo,
    Dialer,
    ShowDocLinks,
    AddLinkToDoc,
    RestoreDevice,
    Unknown,
};

inline constexpr int kDdeCommandCount = 18;
// The longest command text and argument taken; a longer one is refused whole
// rather than cut (a cut argument would store a truncated record).
inline constexpr int kDdeCommandTextMax = 519;
inline constexpr int kDdeArgumentMax = 512;

inline constexpr std::array<std::string_view, kDdeCommandCount> kDdeCommandNames = {
    "[AddEditContact",   "[AddEditTodo",        "[AddEditAlert",      "[AddEditEvent",     "[AddEditPhoneLog",
    "[AddEditDocument",  "[AddContact",         "[AddContactQ",       "[AddDocument",      "[OpenDocument",
    "[FaxDocument",      "[PrintMergeDocument", "[FaxMergeDocument",  "[CopyContactInfo", "[Dialer",
    "[ShowDocLinks",     "[AddLinkToDoc",       "[RestoreDevice",
};
// Names fit their stored 26-byte field.
static_assert([] {
    for (std::string_view name : kDdeCommandNames)
        if (name.size() > 25)
            return false;
    return true;
}());

// The command's code (Unknown when no row names it) and its argument.
DdeCommand ParseDDECommand(const QString& text, QString& argument);

// A word-processor number and a document: "N,DOC". The number is the text
// before the first comma, the document all that follows it (a path may hold
// commas), with one pair of enclosing double quotes taken off.
struct WordProcessorArgument {
    QString numberText;   // as given, blanks trimmed
    std::optional<int> number;   // none when the text is not a decimal number
    QString document;
};
WordProcessorArgument SplitWordProcessorArgument(const QString& argument);
// The entries of the word-processor table the merge commands may name.
bool IsValidMergeWordProcessor(int number);
