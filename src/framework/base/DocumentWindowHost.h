#pragma once
class QWidget;

// The workspace of a frame's document windows as the command route sees it
// (the workspace stands in a room above this one); the frame's workspace
// carries kObjectName.
class DocumentWindowHost {
public:
    static constexpr char kObjectName[] = "MDIClient";
    // The active document window and the widget it holds; nullptr when none.
    virtual QWidget* ActiveDocumentWindow() const = 0;
    virtual QWidget* ActiveDocumentWidget() const = 0;

protected:
    ~DocumentWindowHost() = default;
};
