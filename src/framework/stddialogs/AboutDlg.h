#pragma once
// The About box: the program's picture and version, the system it runs on,
// free memory, free space on the data disk and the free share of the open-file
// limit (what stands for the system's resources).
#include "framework/dialogs/Dialog.h"

#include <cstdint>

class AboutDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 13876, kIdName = 14022, kIdVersion = 13926, kIdSystem = 13920, kIdProcessor = 13921,
        kIdMemory = 13922, kIdDisk = 13923, kIdResources = 13924, kIdPicture = 132,
    };

    explicit AboutDlg(QWidget* parent);

    // A KB figure with the locale's digit grouping.
    static QString FormatKB(std::uint64_t kb);

protected:
    unsigned InitControls() override;
};

// The About command: builds and runs the box.
void RunAboutDlg(QWidget* parent);
