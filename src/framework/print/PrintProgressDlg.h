#pragma once
// The modeless "Printing" dialog: the printer, its port, the page and Cancel,
// which sets the creator's abort flag.
#include "framework/dialogs/Dialog.h"

class PrintProgressDlg : public Dialog {
public:
    enum : unsigned { kTemplateId = 13873, kIdPrinter = 1400, kIdPort = 1405, kIdPage = 14022 };

    PrintProgressDlg(QWidget* parent, bool* abortFlag, const QString& docName = QString());
    void ShowPage(int page);
    QString PageText() const;

protected:
    unsigned InitControls() override;
    bool CheckCancel() override;

private:
    bool* m_abort;
    QString m_docName;
    QString m_pageFormat = QStringLiteral("Page %1");
};
