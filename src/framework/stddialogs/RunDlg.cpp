/*
 * Starts one of four configured programs, or a command typed or browsed for, in a chosen window
 * state. A type index from 0 to 4 ties the parts together: it picks the table row, the radio
 * button and the remembered choice, and 4 stands for the typed command. InitControls restores the
 * last choices, the command and focus handlers keep the radio buttons and the command box in step,
 * and CheckOK saves the choices and launches. The label and program functions read and write the
 * same INI section the dialog uses.
 */
#include "framework/stddialogs/RunDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/base/ProgramRunner.h"
#include "framework/base/WindowPos.h"
#include "framework/stddialogs/FileDlg.h"
#include "platform/shell/Shell.h"
#include "util/Directories.h"
#include "util/ErrorReport.h"
#include "util/Path.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace {

const QString kSection = QStringLiteral("Run");
constexpr unsigned kRunListId = 14145;   // "__Run List__"

// One row per type: the INI keys of the label and the program, and the defaults for when the INI
// has no value. Empty keys mark the row of the typed command, for which nothing is configured.
struct ProgramType {
    const char* labelKey;
    const char* programKey;
    const char* labelDefault;
    const char* programDefault;
};

// The Linux counterparts of the four programs the list always offered.
constexpr ProgramType kProgramTypes[PROGRAM_TYPE_COUNT] = {
    {"RunLabel1", "RunExeName1", "Control &Panel", "gnome-control-center"},
    {"RunLabel2", "RunExeName2", "&System Editor", "gnome-system-monitor"},
    {"RunLabel3", "RunExeName3", "No&tepad", "gnome-text-editor"},
    {"RunLabel4", "RunExeName4", "&File Manager", "nautilus"},
    {"", "", "", ""},
};

// The kinds of file the browse offers beside every file, each under the name
// of what opens it on this desktop.
struct BrowseKind {
    const char* mimeType;
    const char* patterns;
};

// The order here sets the order of the filter's entries, since BrowseFilter adds an application
// when it first meets it.
constexpr BrowseKind kBrowseKinds[] = {
    {"application/x-shellscript", "*.sh"},
    {"application/x-desktop", "*.desktop"},
    {"application/vnd.appimage", "*.AppImage"},
    {"text/x-python3", "*.py"},
    {"application/x-perl", "*.pl"},
    {"application/x-java-archive", "*.jar"},
};
constexpr unsigned kBrowseFilterId = 13943;   // "Programs |...|All Files (*.*)|*.*|"
constexpr unsigned kBrowseTitleId = 14048;    // "Browse"
constexpr unsigned kBrowseHelpId = 10404;

const ProgramType& TypeRow(int type)
{
    if (type < 0 || type >= PROGRAM_TYPE_COUNT)
        ReportError(MakeErrorCode(kLibFramework, 50, 60), "ePgmType < PROGRAM_TYPE_COUNT");
    return kProgramTypes[type];
}

// The five program buttons have no caption here, because InitControls fills in the configured
// labels. The fifth label is empty; the command box beside that button, in the same row, takes its
// place.
constexpr CtrlSpec kControls[] = {
    {.id = RunDlg::kIdDirectory, .kind = CtrlKind::Label, .caption = "<Directory>", .row = 0, .col = 0, .colSpan = 3},
    {.id = 2001, .kind = CtrlKind::Radio, .style = kCtlGroup, .row = 1, .col = 0},
    {.id = 2002, .kind = CtrlKind::Radio, .row = 2, .col = 0},
    {.id = 2003, .kind = CtrlKind::Radio, .row = 3, .col = 0},
    {.id = 2004, .kind = CtrlKind::Radio, .row = 4, .col = 0},
    {.id = 2005, .kind = CtrlKind::Radio, .row = 5, .col = 0},
    {.id = RunDlg::kIdCommand, .kind = CtrlKind::Combo, .limit = 260, .row = 5, .col = 1, .colSpan = 2},
    {.id = RunDlg::kIdNormal, .kind = CtrlKind::Radio, .caption = "&Normal", .style = kCtlGroup, .row = 6, .col = 0},
    {.id = RunDlg::kIdMinimized, .kind = CtrlKind::Radio, .caption = "&Minimized", .row = 6, .col = 1},
    {.id = RunDlg::kIdMaximized, .kind = CtrlKind::Radio, .caption = "Ma&ximized", .row = 6, .col = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 1, .col = 3},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 2, .col = 3},
    {.id = RunDlg::kIdBrowse, .kind = CtrlKind::Button, .caption = "&Browse", .row = 3, .col = 3},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 4, .col = 3},
};
constexpr DialogTemplate kTemplate {.id = RunDlg::kTemplateId, .caption = "Run", .controls = kControls};

// A value out of range becomes 0 and not the nearest limit: with a limit of 3, a stored 7 or -1
// reads as 0. The result can therefore be added to a first control id without a further check.
int ReadClamped(const char* key, int limit)
{
    const int value = GetIniInt(kSection, QString::fromLatin1(key), 0);
    return value >= 0 && value < limit ? value : 0;
}

} // namespace

// The typed command's row has an empty key, so type 4 answers an empty string without reading the
// INI.
QString GetRunLabel(int type)
{
    const ProgramType& row = TypeRow(type);
    return *row.labelKey ? GetIniString(kSection, QString::fromLatin1(row.labelKey), QString::fromUtf8(row.labelDefault))
                         : QString();
}

// For type 4 there is no key to write to, and the call does nothing.
void WriteRunLabel(int type, const QString& label)
{
    if (const ProgramType& row = TypeRow(type); *row.labelKey)
        WriteIniString(kSection, QString::fromLatin1(row.labelKey), label);
}

QString GetRunExeName(int type)
{
    const ProgramType& row = TypeRow(type);
    return *row.programKey
               ? GetIniString(kSection, QString::fromLatin1(row.programKey), QString::fromUtf8(row.programDefault))
               : QString();
}

void WriteRunExeName(int type, const QString& program)
{
    if (const ProgramType& row = TypeRow(type); *row.programKey)
        WriteIniString(kSection, QString::fromLatin1(row.programKey), program);
}

RunDlg::RunDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

QString RunDlg::BrowseFilter()
{
    // Kinds opened by the same application share one entry.
    std::vector<std::pair<QString, QStringList>> entries;
    for (const BrowseKind& kind : kBrowseKinds) {
        // A kind with no default application is left out of the named entries; its files still
        // show under the last entry.
        const QString name = TheShell().DefaultAppName(QString::fromLatin1(kind.mimeType));
        if (name.isEmpty())
            continue;
        // If one application named Editor opens both shell and Python files, they end up as the
        // single entry "Editor|*.sh;*.py|".
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == name; });
        if (it == entries.end())
            it = entries.insert(entries.end(), {name, {}});
        it->second << QString::fromLatin1(kind.patterns);
    }
    QString filter;
    for (const auto& [name, patterns] : entries)
        filter += name + QLatin1Char('|') + patterns.join(QLatin1Char(';')) + QLatin1Char('|');
    // Programs have no extension here: the last entry of the string's list ("All Files") shows every file.
    const QStringList parts = LoadResString(kBrowseFilterId).split(QLatin1Char('|'));
    // Splitting at the bars puts the label of the second pair at index 2, and cutting it at the
    // bracket turns "All Files (*.*)" into "All Files". This keeps the wording of the resource
    // string; a string with too few parts falls back to the fixed text.
    const QString all = parts.size() >= 4 ? parts[2].section(QLatin1Char('('), 0, 0).trimmed() : QString();
    filter += (all.isEmpty() ? QStringLiteral("All Files") : all) + QStringLiteral("|*|");
    return filter;
}

void RunDlg::ShowDirectory() { SetItemText(kIdDirectory, DirWithBackslash(GetCurrentDir())); }

unsigned RunDlg::InitControls()
{
    // The list is attached before the last choices are restored; CheckOK later adds the typed
    // command to its history.
    m_command.AttachWithListId(this, kIdCommand, kRunListId);
    if (auto* combo = FindControlAs<QComboBox>(this, kIdCommand)) {
        combo->installEventFilter(this);
        // The focus may be reported for the box or for its inner edit field, so both are watched;
        // eventFilter recognises the second by its parent.
        if (QLineEdit* edit = combo->lineEdit())
            edit->installEventFilter(this);
    }
    if (QWidget* any = Item(kIdAnyProgram))
        any->installEventFilter(this);
    const int type = ReadClamped("RunProgamType", PROGRAM_TYPE_COUNT);
    const int show = ReadClamped("RunShow", 3);
    for (int i = 0; i < PROGRAM_TYPE_COUNT; ++i) {
        // Type i belongs to the button with id 2001 + i, so the five ids must stay consecutive and
        // in table order.
        auto* button = FindControlAs<QRadioButton>(this, kIdFirstProgram + i);
        if (button) {
            button->setText(GetRunLabel(i));
            button->setChecked(i == type);
        }
    }
    // The window states work the same way: 0, 1 and 2 added to the id of Normal give Normal,
    // Minimized and Maximized.
    if (auto* button = FindControlAs<QRadioButton>(this, kIdNormal + show))
        button->setChecked(true);
    ShowDirectory();
    // Only a remembered typed command names the command box as the control to start in.
    return type == 4 ? unsigned{kIdCommand} : 0u;
}

int RunDlg::CheckedType() const
{
    for (int i = 0; i < PROGRAM_TYPE_COUNT; ++i) {
        auto* button = FindControlAs<QRadioButton>(this, kIdFirstProgram + i);
        if (button && button->isChecked())
            return i;
    }
    // With no button checked the first program counts as chosen.
    return 0;
}

void RunDlg::OnUnhandledCommand(const CommandRecord& command)
{
    auto* any = FindControlAs<QRadioButton>(this, kIdAnyProgram);
    if (command.id == kIdBrowse) {
        OpenFileDlg browse(this, GetCurrentDir(), BrowseFilter(), QString(), LoadResString(kBrowseTitleId), QString(),
                           kBrowseHelpId);
        // A cancelled browse gives an empty path, which leaves both the chosen button and the
        // typed command alone.
        const QString path = browse.Execute() ? browse.GetPathName() : QString();
        if (!path.isEmpty()) {
            // Choosing the button as well matters, because CheckOK ignores the command box for the
            // other types.
            if (any)
                any->setChecked(true);
            if (auto* combo = FindControlAs<QComboBox>(this, kIdCommand))
                combo->setEditText(path);
        }
        // Done after a cancel too, so the label agrees with the current directory however the
        // browse ended.
        ShowDirectory();
    } else if (command.id == kIdAnyProgram && IsClickedNotify(command.code)) {
        if (QWidget* combo = Item(kIdCommand))
            combo->setFocus();
    }
}

bool RunDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The focus on the typed command chooses it; the focus on its button goes on to the command.
    if (event->type() == QEvent::FocusIn) {
        QWidget* combo = Item(kIdCommand);
        auto* any = FindControlAs<QRadioButton>(this, kIdAnyProgram);
        // Focus sent on to the box comes back here as the box's own focus event, and the branch
        // below then checks the button.
        if (watched == any && combo) {
            combo->setFocus();
        } else if (combo && any && (watched == combo || watched->parent() == combo)) {
            any->setChecked(true);
        }
    }
    // The event is passed on and not swallowed, so the controls still handle their focus as usual.
    return Dialog::eventFilter(watched, event);
}

bool RunDlg::CheckOK()
{
    const int type = CheckedType();
    // Saved before the command is looked at, so the chosen type is remembered even if the dialog
    // then stays open.
    WriteIniInt(kSection, QStringLiteral("RunProgamType"), type);
    QString command;
    auto* combo = FindControlAs<QComboBox>(this, kIdCommand);
    if (type < 4) {
        command = GetRunExeName(type);
    } else {
        command = combo ? combo->currentText().trimmed() : QString();
        // An empty command starts nothing and keeps the dialog open; the window state is not saved
        // in that case.
        if (command.isEmpty())
            return false;
        // Learned before the launch, so a command that then fails to start is in the history too.
        m_command.LearnTypedText();
    }
    int show = 0;
    for (int i = 0; i < 3; ++i) {
        auto* button = FindControlAs<QRadioButton>(this, kIdNormal + i);
        if (button && button->isChecked())
            show = i;
    }
    WriteIniInt(kSection, QStringLiteral("RunShow"), show);
    // The order must match the three radio buttons: Minimized gives show = 1, which picks
    // kSwMinimized.
    constexpr int kShowCmds[] = {kSwNormal, kSwMinimized, kSwMaximized};
    // A file that is no program (a browsed script or launcher) opens as the
    // desktop opens it; the desktop's opener takes the file alone.
    const QStringList words = QProcess::splitCommand(command);
    if (!words.isEmpty()) {
        // A relative name is looked up in the current directory. A bare program name such as
        // nautilus is normally no file there, so it goes on to RunProgram.
        const QFileInfo file(words.front());
        if (file.isFile() && !file.isExecutable())
            return RunDocument(file.absoluteFilePath(), QString(), QString(), QString(), kShowCmds[show]) >= 32;
    }
    // Results below 32 mean failure, as with WinExec on Windows; the false answer keeps the dialog
    // open so that the command can be corrected.
    return RunProgram(command, kShowCmds[show]) >= 32;
}
