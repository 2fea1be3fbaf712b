#pragma once
// The Phone Log's browse view: the calls in the record grid. Add and Edit
// open the modeless Call dialog bound to this view; deletions wait while a
// call is being recorded; a contact dropped from a Phone Book starts an
// incoming call with that contact; closing the window stores the call of
// its dialog first.
#include "browser/view/BrowseView.h"

class PhoneLogDoc;

class PhoneLogView : public BrowseView {
public:
    explicit PhoneLogView(PhoneLogDoc& doc, QWidget* parent = nullptr);
    ~PhoneLogView() override;

    bool EditRecord(RecordEditMode mode, const LinkInfo* link) override;
    // The other views, then the calendar's and the reminders' change notices.
    void NotifyTableChanged() override;
    bool OnCommand(const CommandRecord& command) override;
    bool OnUpdateCommand(CommandUI& ui) override;
    void AddCommandIds(std::vector<unsigned>& ids) override;

    // One contact row of a Phone Book view.
    static bool CanAcceptContactRows(BrowseView& source);

protected:
    bool event(QEvent* event) override;
};

// Every Phone Log view of the program, in the order they were made.
const std::vector<PhoneLogView*>& PhoneLogViews();
