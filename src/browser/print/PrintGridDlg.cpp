/*
 * Runs the grid's Print dialog on top of the page set-up dialog, which supplies the handling of
 * the four margins. Controls come from one table, and a second table ties each option box to its
 * stored setting. The boxes are filled from the settings when the dialog opens; margins and
 * options are written back only when CheckOK accepts the input. The range is not stored but kept
 * in the dialog for the caller.
 */
#include "browser/print/PrintGridDlg.h"

#include "browser/base/BrowserSettings.h"
#include "framework/base/ControlId.h"
#include "framework/print/PrintSetup.h"
#include "util/Directories.h"
#include "util/MessageBox.h"

#include <QAbstractButton>
#include <QDir>

namespace {

// The margin edits carry the ids of PageSetupDlg, so that the base class finds them in this
// template too. The printer label's caption is a format, which InitControls reads back. "All"
// opens the radio group and "Active Selection" follows it, as m_range expects two buttons from
// kIdAll on.
constexpr CtrlSpec kControls[] = {
    {.id = PrintGridDlg::kIdPrinter, .kind = CtrlKind::Label, .caption = "%s on %s", .row = 0, .col = 0, .colSpan = 4},
    {.id = kStaticId, .kind = CtrlKind::GroupBox, .caption = "Print Range", .row = 1, .col = 0, .colSpan = 2},
    {.id = PrintGridDlg::kIdAll, .kind = CtrlKind::Radio, .caption = "&All", .style = kCtlGroup, .row = 2, .col = 0},
    {.id = PrintGridDlg::kIdSelection, .kind = CtrlKind::Radio, .caption = "Acti&ve Selection", .row = 2, .col = 1},
    {.id = PrintGridDlg::kIdBorder, .kind = CtrlKind::CheckBox, .caption = "Print &Border", .row = 3, .col = 0},
    {.id = PrintGridDlg::kIdShadows, .kind = CtrlKind::CheckBox, .caption = "Print Sha&dows", .row = 3, .col = 1},
    {.id = PrintGridDlg::kIdGridlines, .kind = CtrlKind::CheckBox, .caption = "Print &Gridlines", .row = 4, .col = 0},
    {.id = PrintGridDlg::kIdColumnHeaders, .kind = CtrlKind::CheckBox, .caption = "Print &Column Headers", .row = 4, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::GroupBox, .caption = "Margins (inches)", .row = 5, .col = 0, .colSpan = 4},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Left:", .row = 6, .col = 0},
    {.id = PageSetupDlg::kIdLeft, .kind = CtrlKind::Edit, .limit = 5, .row = 6, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Right:", .row = 6, .col = 2},
    {.id = PageSetupDlg::kIdRight, .kind = CtrlKind::Edit, .limit = 5, .row = 6, .col = 3},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Top:", .row = 7, .col = 0},
    {.id = PageSetupDlg::kIdTop, .kind = CtrlKind::Edit, .limit = 5, .row = 7, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Bottom:", .row = 7, .col = 2},
    {.id = PageSetupDlg::kIdBottom, .kind = CtrlKind::Edit, .limit = 5, .row = 7, .col = 3},
    {.id = PrintGridDlg::kIdPrint, .kind = CtrlKind::DefButton, .caption = "&Print", .row = 0, .col = 4},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 4},
    {.id = PrintGridDlg::kIdPrintSetup, .kind = CtrlKind::Button, .caption = "Print &Setup...", .row = 2, .col = 4},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 3, .col = 4},
};
constexpr DialogTemplate kTemplate {.id = PrintGridDlg::kTemplateId, .caption = "Print", .controls = kControls};

// One option's check box with the getter and setter of its setting. A new option needs an entry in
// kOptions as well as its control in kControls; the loops for filling and storing then cover it.
struct OptionBox {
    unsigned id;
    int (*get)();
    void (*set)(int);
};
constexpr OptionBox kOptions[] = {
    {PrintGridDlg::kIdBorder, GetPrintBorder, SetPrintBorder},
    {PrintGridDlg::kIdShadows, GetPrintShadows, SetPrintShadows},
    {PrintGridDlg::kIdGridlines, GetPrintGridlines, SetPrintGridlines},
    {PrintGridDlg::kIdColumnHeaders, GetPrintColumnHeaders, SetPrintColumnHeaders},
};

}  // namespace

// Hands the base class the stored margins and this dialog's own template in place of its usual
// one.
PrintGridDlg::PrintGridDlg(QWidget* parent, bool bPrintAllRows)
    : PageSetupDlg(parent, GetLeftMargin(), GetTopMargin(), GetRightMargin(), GetBottomMargin(), &kTemplate),
      m_bPrintAllRows(bPrintAllRows)
{
}

// With the format "%s on %s", the name "Laser" and the place "Room 2" the line reads "Laser on
// Room 2". When the place is empty or the format has no placeholder, the name stands alone.
QString PrintGridDlg::PrinterLine(const QString& format)
{
    QString name = GetDefaultPrinterName();
    QString where = GetDefaultPrinterPort();
    if (name.isEmpty() && !HasSystemPrinter()) {
        // Without a printer the job becomes a PDF file in the Docs directory.
        name = QStringLiteral("PDF file");
        where = QDir::toNativeSeparators(GetDocsDir());
    }
    // A CUPS queue has no port: its location or device URI, or nothing.
    if (where.isEmpty())
        return name;
    QString line = format;
    const qsizetype first = line.indexOf(QLatin1String("%s"));
    if (first < 0)
        return name;
    line.replace(first, 2, name);
    // The search goes on behind the inserted name, so a "%s" within a printer's name is not taken
    // for the second placeholder.
    const qsizetype second = line.indexOf(QLatin1String("%s"), first + name.size());
    if (second >= 0)
        line.replace(second, 2, where);
    return line;
}

void PrintGridDlg::FillPrinterLine() { SetItemText(kIdPrinter, PrinterLine(m_printerFormat)); }

unsigned PrintGridDlg::InitControls()
{
    SetItemFont(kIdPrinter, nullptr);
    // The format must be saved before FillPrinterLine overwrites the label with the finished text;
    // later refreshes build on the saved copy.
    if (auto* label = Item(kIdPrinter))
        m_printerFormat = label->property("text").toString();
    FillPrinterLine();
    m_range.Init(this, kIdAll, 2);
    m_range.SetCheckedId(m_bPrintAllRows ? kIdAll : kIdSelection);
    // A box missing from the template is passed over, here and when storing.
    for (const OptionBox& option : kOptions)
        if (auto* box = qobject_cast<QAbstractButton*>(Item(option.id)))
            box->setChecked(option.get() != 0);
    return PageSetupDlg::InitControls();
}

void PrintGridDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    // The Print button has an id of its own, so its command arrives here and is passed on to OnOK.
    case kIdPrint: OnOK(); break;
    case kIdPrintSetup:
        RunPrintSetup(this);
        // The set-up may have chosen another printer, so the line is built anew from the saved
        // format.
        FillPrinterLine();
        break;
    default: PageSetupDlg::OnUnhandledCommand(command); break;
    }
}

// Stores nothing until every check has passed, so a refused margin leaves all settings as they
// were.
bool PrintGridDlg::CheckOK()
{
    if (!PageSetupDlg::CheckOK())
        return false;
    // Runs after the base class has accepted the input; 0 is allowed and prints up to the page's
    // edge.
    if (m_left < 0 || m_right < 0 || m_top < 0 || m_bottom < 0) {
        ErrorBox("%s", "A margin cannot be less than 0.");
        return false;
    }
    // GridPrintBlock::FromSettings reads these settings back for the print that follows, so they
    // must be stored before the dialog closes; they also become the starting values of the next
    // print.
    SetLeftMargin(m_left);
    SetTopMargin(m_top);
    SetRightMargin(m_right);
    SetBottomMargin(m_bottom);
    for (const OptionBox& option : kOptions)
        if (auto* box = qobject_cast<QAbstractButton*>(Item(option.id)))
            option.set(box->isChecked() ? 1 : 0);
    m_bPrintAllRows = m_range.GetCheckedId() == kIdAll;
    return true;
}
