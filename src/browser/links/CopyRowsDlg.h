#pragma once
// The question before rows are copied or moved into another table while links
// are written: the question text, and whether the links go with the copies.
#include "framework/dialogs/Dialog.h"
#include "util/Seam.h"

class CopyRowsDlg : public Dialog {
public:
    enum : unsigned { kTemplateId = 13004, kIdDontCopyLinks = 2000, kIdCopyLinks = 2001, kIdQuestion = 2002 };

    CopyRowsDlg(QWidget* parent, const QString& question);

    // After OK: whether "Copy Links As Well" was chosen.
    [[nodiscard]] bool CopyLinks() const { return m_copyLinks; }

protected:
    unsigned InitControls() override;
    bool CheckOK() override;

private:
    QString m_question;
    bool m_copyLinks = true;
};

// How the browser asks the question; tests register their answer.
class CopyRowsQuestion {
public:
    virtual ~CopyRowsQuestion() = default;
    // false: cancelled. bCopyLinks: the links choice.
    [[nodiscard]] virtual bool Ask(QWidget* parent, const QString& question, bool& bCopyLinks) = 0;
};

// The default runs CopyRowsDlg.
template <> CopyRowsQuestion& Seam<CopyRowsQuestion>::Default();
