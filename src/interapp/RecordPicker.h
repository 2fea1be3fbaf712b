#pragma once
// The record pickers: the modal dialogs in which the user, asked by another
// program, adds and edits records of a kind, chooses one, or chooses rows
// for a request. Whoever asks gives what the picker is for and an action
// for OK; an action that fails keeps the picker open (the user may choose
// again or cancel), and Cancel never calls it.
//
// A request's picker belongs to the conversation that asked: when that
// client terminates or goes away, its picker ends as cancelled.
//
// The seam is how tests answer a picker (and how the benchmarks pick rows);
// the default is the dialog (RecordPickerDlg).
#include "browser/links/LinkInfo.h"
#include "interapp/RecordKinds.h"
#include "util/Seam.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IpcConversation;
class Volume;

enum class PickerMode : std::uint8_t { AddEdit, Select, Request };

struct PickerSetup {
    const RecordKindRow* kind = nullptr;
    PickerMode mode = PickerMode::AddEdit;
    unsigned captionId = 0;   // the window's title; 0: the kind's for the mode
    // Several rows in a scope (requests, and the contact commands that merge,
    // fax or copy), with the "Prompt for Fax Number" box for fax modes.
    bool bRows = false;
    bool bFaxPrompt = false;
    // Select mode: the chosen contact must have a fax number.
    bool bNeedsFax = false;
    // The client whose request this is (bForClient); the program's own
    // pickers have none.
    bool bForClient = false;
    QPointer<IpcConversation> client;
};

struct PickedRecords {
    Volume* table = nullptr;        // open, the picker's own
    std::vector<std::int32_t> uids; // the rows of the chosen scope, in grid order
    LinkInfo chosen;                // the active row (add/edit and select modes)
    bool bPromptFax = false;
};

class RecordPicker {
public:
    virtual ~RecordPicker() = default;
    // Runs the picker; true when it ended with OK (or Close) after accept
    // answered true. Add/edit mode calls accept with nothing chosen when the
    // grid is empty.
    virtual bool Pick(const PickerSetup& setup, const std::function<bool(PickedRecords&)>& accept) = 0;
};

template <> RecordPicker& Seam<RecordPicker>::Default();

// The table a picker of the kind opens first: for a folder kind the module's
// last folder ([<module>] LastFolder), else its first; else the kind's one
// table. None (after the message) when there is no folder or it does not
// open.
std::unique_ptr<Volume> OpenPickerTable(const RecordKindRow& kind, std::int32_t* folderUid = nullptr);
// The folder's table of a folder kind; none when it does not open.
std::unique_ptr<Volume> OpenFolderTable(const RecordKindRow& kind, std::int32_t folderUid);
// Whether the client a picker serves is gone (terminated or disconnected).
bool IsClientGone(const PickerSetup& setup);
