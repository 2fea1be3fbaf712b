#pragma once
// The Run dialog: one of four configured programs or any program typed or
// browsed for, in a chosen window state; started with an argument vector.
// Its settings are [Run] RunProgamType (spelled so), RunShow and the four
// RunLabel<n> and RunExeName<n>.
#include "framework/controls/ComboBox.h"
#include "framework/dialogs/Dialog.h"

constexpr int PROGRAM_TYPE_COUNT = 5;

QString GetRunLabel(int type);
void WriteRunLabel(int type, const QString& label);
QString GetRunExeName(int type);
void WriteRunExeName(int type, const QString& program);

class RunDlg : public Dialog {
public:
    enum : unsigned {
        kTemplateId = 14144, kIdDirectory = 2000, kIdFirstProgram = 2001, kIdAnyProgram = 2005,
        kIdCommand = 2006, kIdNormal = 2007, kIdMinimized = 2008, kIdMaximized = 2009, kIdBrowse = 128,
    };

    explicit RunDlg(QWidget* parent);

    // The browse's filter in the program's "Text|patterns|" form: the kinds of
    // file the desktop can open, named after the application that opens them,
    // then every file.
    static QString BrowseFilter();

protected:
    unsigned InitControls() override;
    void OnUnhandledCommand(const CommandRecord& command) override;
    bool CheckOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int CheckedType() const;
    void ShowDirectory();

    ComboBox m_command;   // with the history of typed commands
};
