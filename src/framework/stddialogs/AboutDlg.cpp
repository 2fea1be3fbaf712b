#include "framework/stddialogs/AboutDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/WinApp.h"
#include "util/Directories.h"
#include "util/ResString.h"

#include <QFile>
#include <QFontDatabase>
#include <QLocale>
#include <QSysInfo>

namespace {

constexpr CtrlSpec kControls[] = {
    {.id = AboutDlg::kIdName, .kind = CtrlKind::Label, .row = 0, .col = 0, .colSpan = 2},
    {.id = AboutDlg::kIdVersion, .kind = CtrlKind::Label, .row = 1, .col = 0, .colSpan = 2},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Velmora Computing, Inc.", .row = 2, .col = 0, .colSpan = 2},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "System:", .row = 3, .col = 0},
    {.id = AboutDlg::kIdSystem, .kind = CtrlKind::Label, .row = 3, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Processor:", .row = 4, .col = 0},
    {.id = AboutDlg::kIdProcessor, .kind = CtrlKind::Label, .row = 4, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Memory:", .row = 5, .col = 0},
    {.id = AboutDlg::kIdMemory, .kind = CtrlKind::Label, .row = 5, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Disk Space:", .row = 6, .col = 0},
    {.id = AboutDlg::kIdDisk, .kind = CtrlKind::Label, .row = 6, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Free Memory:", .row = 7, .col = 0},
    {.id = AboutDlg::kIdResources, .kind = CtrlKind::Label, .row = 7, .col = 1},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
};
constexpr DialogTemplate kTemplate {.id = AboutDlg::kTemplateId, .caption = "About", .controls = kControls};

// kB figures of /proc/meminfo; 0 when the line is missing.
std::uint64_t MemInfoKB(const char* key)
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray want = QByteArray(key) + ':';
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(want))
            return line.mid(want.size()).trimmed().split(' ').value(0).toULongLong();
    }
    return 0;
}

} // namespace

AboutDlg::AboutDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

QString AboutDlg::FormatKB(std::uint64_t kb)
{
    return QLocale().toString(static_cast<qulonglong>(kb));
}

unsigned AboutDlg::InitControls()
{
    const QString name = WinApp::TheApp() ? WinApp::TheApp()->GetAppName() : LoadResString(57344);
    setWindowTitle(QStringLiteral("About %1").arg(name));
    SetItemText(kIdName, name);
    SetItemText(kIdVersion, LoadResString(14068) + QLatin1Char(' ') + LoadResString(14086));
    SetItemText(kIdSystem, QSysInfo::prettyProductName() + QStringLiteral(", ") + QSysInfo::kernelType()
                               + QLatin1Char(' ') + QSysInfo::kernelVersion());
    SetItemText(kIdProcessor, QSysInfo::currentCpuArchitecture());
    const std::uint64_t available = MemInfoKB("MemAvailable");
    const std::uint64_t total = MemInfoKB("MemTotal");
    SetItemText(kIdMemory, FormatKB(available) + QStringLiteral(" KB Free "));
    SetItemText(kIdDisk, FormatKB(GetDataDriveFreeKB()) + QStringLiteral(" KB Free "));
    SetItemText(kIdResources, total ? QStringLiteral("%1% Free").arg(available * 100 / total) : QString());
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    for (unsigned id : {kIdSystem, kIdProcessor, kIdMemory, kIdDisk, kIdResources})
        SetItemFont(id, &font);
    return 0;
}

void RunAboutDlg(QWidget* parent)
{
    AboutDlg dlg(parent);
    dlg.Execute();
}
