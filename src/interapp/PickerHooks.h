#pragma once
// The record pickers where the modules below ask for a contact: the Call
// dialog's "Select C&ontact..." (the contact, then which of its phones), the
// Document dialog's "Contact..." and the Activity dialog's "Contact...";
// and the document picker of the merge and broadcast-fax dialogs' "&Select".
// The program's composition holds one PickerHooks for its lifetime.
#include "modules/calendar/ActivityContactPicker.h"
#include "modules/documents/ContactPicker.h"
#include "modules/outside/MergeDocumentPicker.h"
#include "modules/phonelog/CallContactPicker.h"

class PickerCallContact final : public CallContactPicker {
public:
    bool IsAvailable() const override { return true; }
    std::optional<PickedCallContact> PickContact(QWidget* parent) override;
};

class PickerDocumentContact final : public ContactPicker {
public:
    std::optional<LinkInfo> PickContact(QWidget* parent) override;
};

class PickerActivityContact final : public ActivityContactPicker {
public:
    bool IsAvailable() const override { return true; }
    std::optional<LinkInfo> PickContact(QWidget* parent) override;
};

class PickerMergeDocument final : public MergeDocumentPicker {
public:
    bool IsAvailable() const override { return true; }
    std::optional<QString> PickDocument(QWidget* parent) override;
};

struct PickerHooks {
    PickerCallContact callContact;
    SeamScope<CallContactPicker> callContactScope{callContact};
    PickerDocumentContact documentContact;
    SeamScope<ContactPicker> documentContactScope{documentContact};
    PickerActivityContact activityContact;
    SeamScope<ActivityContactPicker> activityContactScope{activityContact};
    PickerMergeDocument mergeDocument;
    SeamScope<MergeDocumentPicker> mergeDocumentScope{mergeDocument};
};
