/*
 * Fills a fixed grid of labels with facts about the program and the machine when the About box
 * opens. RunAboutDlg builds the dialog from the template, and InitControls then gathers the
 * figures once, so they do not change while the box is up. Memory and open-file figures come from
 * the /proc file system and the process limits, the rest from Qt, the string resources and the
 * directory helpers.
 */
#include "framework/stddialogs/AboutDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/WinApp.h"
#include "util/Directories.h"
#include "util/ResString.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QFontDatabase>
#include <QLocale>
#include <QSysInfo>

#include <sys/resource.h>

namespace {

constexpr int kPictureSize = 64;

// Labels with kStaticId carry their final caption here. Those with an id of their own have none
// and stay blank until InitControls sets them, so a new figure needs both a row here and a
// SetItemText there.
constexpr CtrlSpec kControls[] = {
    {.id = AboutDlg::kIdPicture, .kind = CtrlKind::Label, .row = 0, .col = 0, .rowSpan = 3},
    {.id = AboutDlg::kIdName, .kind = CtrlKind::Label, .row = 0, .col = 1},
    {.id = AboutDlg::kIdVersion, .kind = CtrlKind::Label, .row = 1, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Velmora Computing, Inc.", .row = 2, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "System:", .row = 3, .col = 0},
    {.id = AboutDlg::kIdSystem, .kind = CtrlKind::Label, .row = 3, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Processor:", .row = 4, .col = 0},
    {.id = AboutDlg::kIdProcessor, .kind = CtrlKind::Label, .row = 4, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Memory:", .row = 5, .col = 0},
    {.id = AboutDlg::kIdMemory, .kind = CtrlKind::Label, .row = 5, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Disk Space:", .row = 6, .col = 0},
    {.id = AboutDlg::kIdDisk, .kind = CtrlKind::Label, .row = 6, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "System Resources:", .row = 7, .col = 0},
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
    // The colon makes the key match whole: "Active" alone would also match the line
    // "Active(anon):".
    const QByteArray want = QByteArray(key) + ':';
    // Files under /proc report a size of 0, so the whole content is read at once instead of
    // looping until atEnd().
    for (const QByteArray& line : file.readAll().split('\n')) {
        // For "MemAvailable:   8123456 kB" the rest after the key is trimmed to "8123456 kB", and
        // its first field gives 8123456.
        if (line.startsWith(want))
            return line.mid(want.size()).trimmed().split(' ').value(0).toULongLong();
    }
    return 0;
}

// The share of the process's open-file limit still free: what stands for the
// system's resources (its handles) here. -1 when it cannot be told.
int FreeHandlesPercent()
{
    rlimit limit {};
    // No share can be worked out of an unlimited count, and a limit of 0 would be a division by
    // zero below.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur == 0)
        return -1;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    if (!fds.exists())
        return -1;
    // Each entry is one open descriptor. QDir::System is needed because many are links to sockets
    // or pipes, which have no file behind them and would otherwise be left out of the count.
    const auto open = static_cast<rlim_t>(fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
    // With a limit of 1024 and 100 open, 924 * 100 / 1024 gives 90, rounded down. The comparison
    // comes first because the limit can be lowered below the number already open, and the unsigned
    // subtraction would then wrap round.
    return open >= limit.rlim_cur ? 0 : static_cast<int>((limit.rlim_cur - open) * 100 / limit.rlim_cur);
}

} // namespace

AboutDlg::AboutDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

QString AboutDlg::FormatKB(std::uint64_t kb)
{
    return QLocale().toString(static_cast<qulonglong>(kb));
}

unsigned AboutDlg::InitControls()
{
    // Without an application object the name comes from the string resources.
    const QString name = WinApp::TheApp() ? WinApp::TheApp()->GetAppName() : LoadResString(57344);
    setWindowTitle(QStringLiteral("About %1").arg(name));
    SetItemText(kIdName, name);
    SetItemText(kIdVersion, LoadResString(14068) + QLatin1Char(' ') + LoadResString(14086));
    SetItemText(kIdSystem, QSysInfo::prettyProductName() + QStringLiteral(", ") + QSysInfo::kernelType()
                               + QLatin1Char(' ') + QSysInfo::kernelVersion());
    SetItemText(kIdProcessor, QSysInfo::currentCpuArchitecture());
    SetItemText(kIdMemory, FormatKB(MemInfoKB("MemAvailable")) + QStringLiteral(" KB Free "));
    SetItemText(kIdDisk, FormatKB(GetDataDriveFreeKB()) + QStringLiteral(" KB Free "));
    const int handles = FreeHandlesPercent();
    // An unknown share (-1) leaves the field blank rather than showing a false figure.
    SetItemText(kIdResources, handles >= 0 ? QStringLiteral("%1% Free").arg(handles) : QString());
    if (auto* picture = FindControlAs<QLabel>(this, kIdPicture); picture && !windowIcon().isNull())
        picture->setPixmap(windowIcon().pixmap(kPictureSize, kPictureSize));
    // The five machine figures are shown in the desktop's general font; the other labels keep the
    // dialog's own.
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
