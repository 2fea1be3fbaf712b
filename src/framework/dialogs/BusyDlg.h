#pragma once
// The small modeless "Please Wait" dialog of a busy scope: a progress text
// and a Cancel button that sets the busy scopes' cancel flag.
#include "framework/dialogs/Dialog.h"

#include <functional>

class QProgressBar;

class BusyDlg : public Dialog {
public:
    static constexpr unsigned kTemplateId = 14067;
    static constexpr unsigned kTextId = 14022;

    // onCancel is called when the user chooses Cancel.
    explicit BusyDlg(std::function<void()> onCancel);

    // Shows the text of a step; the dialog appears at its show-at step.
    void ShowStep(long step, const QString& text);
    bool IsShowing() const { return isVisible(); }
    // Shows how far the work is (0 to 100) under the text.
    void ShowPosition(int percent);
    // The shown position; -1 before any.
    int Position() const;

    void OnCancel() override;

protected:
    void OnInitDialog() override;

private:
    std::function<void()> m_onCancel;
    long m_showAt = 2;
    QProgressBar* m_bar = nullptr;
};
