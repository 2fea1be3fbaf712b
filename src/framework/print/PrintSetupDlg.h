#pragma once
// Print Setup: chooses the application's printer (the default or a specific
// one), the orientation and the paper, and stores the choice on OK as the
// application's printer (WinApp::SetDevNames, an empty name for the default
// printer, and WinApp::SetDevMode). It prints nothing.
#include "framework/dialogs/Dialog.h"
#include "framework/print/PrinterCatalog.h"

#include <QPageLayout>

class PrintSetupDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 13877, kIdDefault = 1058, kIdDefaultName = 1088, kIdSpecific = 1059, kIdPrinters = 1136,
        kIdOrientationIcon = 1084, kIdPortrait = 1056, kIdLandscape = 1057, kIdSizeLabel = 1089, kIdSize = 1137,
        kIdSourceLabel = 1090, kIdSource = 1138, kIdOptions = 119,
    };

    explicit PrintSetupDlg(QWidget* parent);

    // "name on where", or the name alone when the printer tells no place.
    static QString Describe(const PrinterEntry& printer);

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;

private:
    // The chosen printer; nullptr for none (no printer on the system).
    const PrinterEntry* ChosenPrinter() const;
    void FillSizes(const QPageSize& wanted);
    QPageSize ChosenSize() const;
    QPageLayout::Orientation ChosenOrientation() const;
    void ShowOrientation();
    void RunOptions();

    std::vector<PrinterEntry> m_printers;
    int m_defaultIndex = -1;
    QPageLayout m_layout;
};
