/*
 * Lets the user choose the printer, orientation and paper, and stores them in the application on
 * OK. InitControls takes a copy of the printer list and the stored layout; from then on the radio
 * buttons and lists hold the choice, and the Chosen methods read it back from them. A change of
 * printer refills the paper list through FillSizes, and RunOptions brings back what was set in
 * Qt's page dialog. Nothing reaches the application before CheckOK.
 */
#include "framework/print/PrintSetupDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/base/WinApp.h"

#include <QComboBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>

namespace {

// The radio buttons of a group stand together in the table: a group ends at the first other control.
constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::GroupBox, .caption = "Printer", .row = 0, .col = 0, .colSpan = 4},
    {.id = PrintSetupDlg::kIdDefault, .kind = CtrlKind::Radio, .caption = "&Default Printer", .style = kCtlGroup,
     .row = 1, .col = 0, .colSpan = 4},
    {.id = PrintSetupDlg::kIdSpecific, .kind = CtrlKind::Radio, .caption = "Specific &Printer:", .row = 3, .col = 0,
     .colSpan = 4},
    {.id = PrintSetupDlg::kIdDefaultName, .kind = CtrlKind::Label, .caption = "(No Default Printer)", .row = 2,
     .col = 0, .colSpan = 4},
    {.id = PrintSetupDlg::kIdPrinters, .kind = CtrlKind::DropList, .row = 4, .col = 0, .colSpan = 4},
    // The page picture stands beside the two buttons, as the orientation's sign.
    {.id = kStaticId, .kind = CtrlKind::GroupBox, .caption = "Orientation", .row = 5, .col = 0, .colSpan = 2},
    {.id = PrintSetupDlg::kIdPortrait, .kind = CtrlKind::Radio, .caption = "Po&rtrait", .style = kCtlGroup,
     .row = 6, .col = 1},
    {.id = PrintSetupDlg::kIdLandscape, .kind = CtrlKind::Radio, .caption = "&Landscape", .row = 7, .col = 1},
    {.id = PrintSetupDlg::kIdOrientationIcon, .kind = CtrlKind::Label, .row = 6, .col = 0, .rowSpan = 2},
    {.id = kStaticId, .kind = CtrlKind::GroupBox, .caption = "Paper", .row = 5, .col = 2, .colSpan = 2},
    {.id = PrintSetupDlg::kIdSizeLabel, .kind = CtrlKind::Label, .caption = "Si&ze:", .row = 6, .col = 2},
    {.id = PrintSetupDlg::kIdSize, .kind = CtrlKind::DropList, .row = 6, .col = 3},
    // Qt tells no paper sources of a CUPS queue, nor passes one on: the source stays disabled.
    {.id = PrintSetupDlg::kIdSourceLabel, .kind = CtrlKind::Label, .caption = "&Source:", .style = kCtlDisabled,
     .row = 7, .col = 2},
    {.id = PrintSetupDlg::kIdSource, .kind = CtrlKind::DropList, .style = kCtlDisabled, .row = 7, .col = 3},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 4},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 4},
    {.id = PrintSetupDlg::kIdOptions, .kind = CtrlKind::Button, .caption = "&Options...", .row = 2, .col = 4},
    {.id = 998, .kind = CtrlKind::Button, .caption = "Help", .row = 3, .col = 4},
};
constexpr DialogTemplate kTemplate {.id = PrintSetupDlg::kTemplateId, .caption = "Print Setup", .controls = kControls};

// The papers offered when the printer names none (or there is no printer).
constexpr QPageSize::PageSizeId kCommonSizes[] = {
    QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::A3, QPageSize::A4, QPageSize::A5,
    QPageSize::B5, QPageSize::Envelope10, QPageSize::EnvelopeDL, QPageSize::EnvelopeC5,
};

// A page drawn upright or on its side, as the orientation group's picture.
QPixmap PagePicture(bool bLandscape)
{
    constexpr int kSide = 32;
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // An outline one pixel wide reaches one past the rectangle's size: the page on its side covers
    // columns 1 to 30 of the 32, so its border is not cut off.
    const QRect page = bLandscape ? QRect(1, 6, 29, 21) : QRect(6, 1, 21, 29);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(page);
    QFont font = painter.font();
    // Sized in pixels, so the letter fits the fixed picture at any screen resolution.
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(page, Qt::AlignCenter, QStringLiteral("A"));
    return picture;
}

} // namespace

PrintSetupDlg::PrintSetupDlg(QWidget* parent) : Dialog(parent, kTemplate) {}

// The text is for display only; printers are matched by their bare name.
QString PrintSetupDlg::Describe(const PrinterEntry& printer)
{
    return printer.where.isEmpty() ? printer.name : QStringLiteral("%1 on %2").arg(printer.name, printer.where);
}

unsigned PrintSetupDlg::InitControls()
{
    m_printers = Seam<PrinterCatalog>::Get().Printers();
    WinApp* app = WinApp::TheApp();
    const QString chosen = app ? app->GetDevNames() : QString();
    m_layout = app ? app->GetDevMode() : QPageLayout();

    int chosenIndex = -1;
    auto* printers = FindControlAs<QComboBox>(this, kIdPrinters);
    // The list gets its entries in the order of m_printers, so a list index is also an index into
    // m_printers. Sorting or filtering one alone would make ChosenPrinter return the wrong
    // printer.
    for (int i = 0; i < static_cast<int>(m_printers.size()); ++i) {
        if (m_printers[i].bDefault)
            m_defaultIndex = i;
        if (m_printers[i].name == chosen)
            chosenIndex = i;
        if (printers)
            printers->addItem(Describe(m_printers[i]));
    }
    if (m_defaultIndex >= 0)
        SetItemText(kIdDefaultName, QStringLiteral("(%1)").arg(Describe(m_printers[m_defaultIndex])));
    // A stored name that is the system's default counts as Default. With printers A and B, B the
    // default and "B" stored, both indexes are 1 and the Default button is checked. A stored name
    // no longer in the system leaves chosenIndex at -1 and ends there as well.
    const bool bSpecific = chosenIndex >= 0 && chosenIndex != m_defaultIndex;
    if (printers)
        printers->setCurrentIndex(bSpecific ? chosenIndex : (m_defaultIndex >= 0 ? m_defaultIndex : 0));
    // With no printers at all Default stays enabled, as the only choice left; with printers but no
    // default among them, only Specific can be chosen.
    EnableItem(kIdDefault, m_defaultIndex >= 0 || m_printers.empty());
    EnableItem(kIdSpecific, !m_printers.empty());
    EnableItem(kIdPrinters, !m_printers.empty());
    // Specific is wanted also when there is no default, but it is disabled when the printer list
    // is empty; the Default button is checked then.
    if (auto* button = FindControlAs<QRadioButton>(this, bSpecific || m_defaultIndex < 0 ? kIdSpecific : kIdDefault);
        button && button->isEnabled())
        button->setChecked(true);
    else if (auto* fallback = FindControlAs<QRadioButton>(this, kIdDefault))
        fallback->setChecked(true);

    const bool bLandscape = m_layout.isValid() && m_layout.orientation() == QPageLayout::Landscape;
    if (auto* button = FindControlAs<QRadioButton>(this, bLandscape ? kIdLandscape : kIdPortrait))
        button->setChecked(true);
    // The buttons must be set before these two calls: the picture follows the checked orientation,
    // and FillSizes asks ChosenPrinter, which reads the printer buttons.
    ShowOrientation();
    FillSizes(m_layout.isValid() ? m_layout.pageSize() : QPageSize());
    return 0;
}

// Returns a pointer into m_printers, valid only while that vector is unchanged, or null when no
// printer fits the choice. The list counts only while Specific is checked; otherwise the default's
// index is used.
const PrinterEntry* PrintSetupDlg::ChosenPrinter() const
{
    auto* specific = FindControlAs<QRadioButton>(this, kIdSpecific);
    auto* printers = FindControlAs<QComboBox>(this, kIdPrinters);
    int index = m_defaultIndex;
    if (specific && specific->isChecked() && printers)
        index = printers->currentIndex();
    return index >= 0 && index < static_cast<int>(m_printers.size()) ? &m_printers[index] : nullptr;
}

void PrintSetupDlg::FillSizes(const QPageSize& wanted)
{
    auto* sizes = FindControlAs<QComboBox>(this, kIdSize);
    if (!sizes)
        return;
    QList<QPageSize> offered;
    const PrinterEntry* printer = ChosenPrinter();
    if (printer)
        offered = printer->sizes;
    // Reached without a printer as well as with one that lists no papers, so the paper list is
    // never left empty.
    if (offered.isEmpty()) {
        for (QPageSize::PageSizeId id : kCommonSizes)
            offered << QPageSize(id);
    }
    // Refilling changes the list's selection, but OnUnhandledCommand has no case for kIdSize, so
    // this does not come back here.
    sizes->clear();
    for (const QPageSize& size : offered)
        sizes->addItem(size.name(), QVariant::fromValue(size));
    // The wanted paper, else the printer's own, else the first.
    const auto indexOf = [&](const QPageSize& size) {
        // An invalid size ends the loop at once and gives -1. The comparison goes by dimensions
        // and not by name, so the same paper is found under another printer's name for it.
        for (int i = 0; size.isValid() && i < static_cast<int>(offered.size()); ++i) {
            if (offered[i].isEquivalentTo(size))
                return i;
        }
        return -1;
    };
    // Wanting A4 from the common sizes selects index 4. If a printer offers only Letter and Legal,
    // A4 gives -1 and the printer's default size is tried next.
    int select = indexOf(wanted);
    if (select < 0 && printer)
        select = indexOf(printer->defaultSize);
    sizes->setCurrentIndex(select >= 0 ? select : 0);
}

// The result is invalid when nothing is selected; callers pass it to FillSizes or test it first.
QPageSize PrintSetupDlg::ChosenSize() const
{
    auto* sizes = FindControlAs<QComboBox>(this, kIdSize);
    return sizes && sizes->currentIndex() >= 0 ? sizes->currentData().value<QPageSize>() : QPageSize();
}

QPageLayout::Orientation PrintSetupDlg::ChosenOrientation() const
{
    auto* landscape = FindControlAs<QRadioButton>(this, kIdLandscape);
    return landscape && landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void PrintSetupDlg::ShowOrientation()
{
    if (auto* icon = FindControlAs<QLabel>(this, kIdOrientationIcon))
        icon->setPixmap(PagePicture(ChosenOrientation() == QPageLayout::Landscape));
}

void PrintSetupDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdDefault:
    case kIdSpecific:
        // ChosenSize returns a copy, taken before FillSizes clears the list, so the paper survives
        // a change of printer if the new one offers it.
        if (IsClickedNotify(command.code))
            FillSizes(ChosenSize());
        break;
    case kIdPrinters:
        if (command.code == kNotifySelChange) {
            // Specific has to be checked before FillSizes, else ChosenPrinter would still return
            // the default and its papers would be listed.
            if (auto* specific = FindControlAs<QRadioButton>(this, kIdSpecific))
                specific->setChecked(true);
            FillSizes(ChosenSize());
        }
        break;
    case kIdPortrait:
    case kIdLandscape:
        if (IsClickedNotify(command.code))
            ShowOrientation();
        break;
    case kIdOptions:
        if (IsClickedNotify(command.code))
            RunOptions();
        break;
    default:
        break;
    }
}

// The printer's own settings, as Qt's print support offers them; the
// orientation and the paper chosen there come back to this dialog.
void PrintSetupDlg::RunOptions()
{
    QPrinter printer(QPrinter::HighResolution);
    // Named first, so that the orientation and paper below are set on the chosen printer; without
    // one, Qt's own default remains.
    if (const PrinterEntry* chosen = ChosenPrinter())
        printer.setPrinterName(chosen->name);
    printer.setPageOrientation(ChosenOrientation());
    printer.setPageSize(ChosenSize());
    QPageSetupDialog options(&printer, this);
    // On Cancel the temporary printer is dropped and this dialog stays as it was.
    if (options.exec() != QDialog::Accepted)
        return;
    const bool bLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    if (auto* button = FindControlAs<QRadioButton>(this, bLandscape ? kIdLandscape : kIdPortrait))
        button->setChecked(true);
    ShowOrientation();
    // This dialog has no margin fields, so the margins travel in m_layout to CheckOK. They are
    // read in the layout's own units because setMargins takes bare numbers.
    m_layout.setMargins(printer.pageLayout().margins(m_layout.isValid() ? m_layout.units() : QPageLayout::Millimeter));
    // Comes after the printer's buttons are settled; a paper the list does not offer falls back as
    // in FillSizes.
    FillSizes(printer.pageLayout().pageSize());
}

bool PrintSetupDlg::CheckOK()
{
    const PrinterEntry* printer = ChosenPrinter();
    auto* specific = FindControlAs<QRadioButton>(this, kIdSpecific);
    // Includes the printer test, so the name is read below only when there is a printer.
    const bool bSpecific = specific && specific->isChecked() && printer;
    // Works on a copy that starts from the stored layout, which keeps its margins and units while
    // orientation and paper are replaced.
    QPageLayout layout = m_layout;
    if (!layout.isValid()) {
        // A first choice keeps the margins the printer starts with.
        QPrinter start(QPrinter::HighResolution);
        if (printer)
            start.setPrinterName(printer->name);
        layout = start.pageLayout();
    }
    layout.setOrientation(ChosenOrientation());
    // With no valid paper chosen the layout keeps the size it had.
    if (const QPageSize size = ChosenSize(); size.isValid())
        layout.setPageSize(size);
    if (WinApp* app = WinApp::TheApp()) {
        // An empty name means no fixed choice: ChooseJobPrinter then looks up the system's default
        // for each job, so a later change of that default is followed.
        app->SetDevNames(bSpecific ? printer->name : QString());
        app->SetDevMode(layout);
    }
    return true;
}
