/*
 * Keeps a working list of tab stops, sorted by position, and shows it in a list box whose rows run
 * parallel to it. The constructor sorts what the caller passed in, InitControls binds the controls
 * and fills the list, and each change to the stops is followed by Fill. Positions are held in
 * pixels but typed and shown in inches. No paragraph is touched here: the caller reads the result
 * through Stops.
 */
#include "modules/wordproc/TabsDlg.h"

#include "util/MessageBox.h"

#include <QLineEdit>
#include <QLocale>

#include <algorithm>

namespace {

using Dlg = TabsDlg;

// The editor lays its text out at 96 pixels to the inch, as the ruler shows it.
constexpr double kPixelsPerInch = 96;

// The order here, in kTypeNames and of the four radio buttons must be the same. SetStop uses the
// number of the checked button as an index into this array, and StopText uses the index of a type
// to find its name.
constexpr QTextOption::TabType kTypes[] = {QTextOption::LeftTab, QTextOption::CenterTab, QTextOption::RightTab,
                                           QTextOption::DelimiterTab};
constexpr const char* kTypeNames[] = {"Left", "Centered", "Right", "Decimal"};

constexpr CtrlSpec kControls[] = {
    {.id = 0, .kind = CtrlKind::Label, .caption = "Tab &Position (inches):", .row = 0, .col = 0},
    {.id = Dlg::kIdPosition, .kind = CtrlKind::Edit, .limit = 8, .row = 0, .col = 1},
    {.id = 0, .kind = CtrlKind::GroupBox, .caption = "Alignment", .row = 1, .col = 0, .colSpan = 2},
    {.id = Dlg::kIdLeft, .kind = CtrlKind::Radio, .caption = "&Left", .style = kCtlGroup, .row = 2, .col = 0},
    {.id = Dlg::kIdCentered, .kind = CtrlKind::Radio, .caption = "&Centered", .row = 2, .col = 1},
    {.id = Dlg::kIdRight, .kind = CtrlKind::Radio, .caption = "&Right", .row = 3, .col = 0},
    {.id = Dlg::kIdDecimal, .kind = CtrlKind::Radio, .caption = "&Decimal", .row = 3, .col = 1},
    {.id = 0, .kind = CtrlKind::Label, .caption = "Tab &Stops:", .row = 4, .col = 0},
    {.id = Dlg::kIdStops, .kind = CtrlKind::List, .row = 5, .col = 0, .rowSpan = 4, .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 2},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 2},
    {.id = Dlg::kIdSet, .kind = CtrlKind::Button, .caption = "S&et", .row = 2, .col = 2},
    {.id = Dlg::kIdClear, .kind = CtrlKind::Button, .caption = "Cle&ar", .row = 3, .col = 2},
    {.id = Dlg::kIdClearAll, .kind = CtrlKind::Button, .caption = "Clear A&ll", .row = 4, .col = 2},
    {.id = kIdHelpButton, .kind = CtrlKind::Button, .caption = "&Help", .row = 5, .col = 2},
};
constexpr DialogTemplate kTemplate{.id = Dlg::kTemplateId, .caption = "Tabs", .controls = kControls};

// A type that is not in the table counts as index 0, so the result can index kTypeNames without a
// check.
int TypeIndex(QTextOption::TabType type)
{
    const auto* found = std::find(std::begin(kTypes), std::end(kTypes), type);
    return found == std::end(kTypes) ? 0 : static_cast<int>(found - std::begin(kTypes));
}

void SortStops(QList<QTextOption::Tab>& stops)
{
    std::sort(stops.begin(), stops.end(),
              [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
}

}  // namespace

TabsDlg::TabsDlg(QWidget* parent, QList<QTextOption::Tab> stops) : Dialog(parent, kTemplate), m_stops(std::move(stops))
{
    SortStops(m_stops);
}

QString TabsDlg::StopText(const QTextOption::Tab& stop)
{
    return QStringLiteral("%1\"  %2")
        .arg(QLocale().toString(stop.position / kPixelsPerInch, 'f', 2), QLatin1String(kTypeNames[TypeIndex(stop.type)]));
}

unsigned TabsDlg::InitControls()
{
    m_list.Attach(this, kIdStops);
    m_alignment.Init(this, kIdLeft, 4);
    m_alignment.SetCheckedId(kIdLeft);
    Fill();
    return kIdPosition;
}

void TabsDlg::Fill()
{
    // Rebuilt from nothing in the order of m_stops, so that row n is stop n; Clear relies on this
    // when it removes by row.
    m_list.ResetContent();
    for (const QTextOption::Tab& stop : m_stops)
        m_list.AddItem(StopText(stop));
}

void TabsDlg::SetStop()
{
    auto* edit = qobject_cast<QLineEdit*>(Item(kIdPosition));
    bool bNumber = false;
    // Read in the user's locale, the one StopText writes with. If the edit is missing, bNumber
    // stays false and the error branch is taken.
    const double inches = edit ? QLocale().toDouble(edit->text().trimmed(), &bNumber) : 0;
    if (!bNumber || inches <= 0 || inches > kMaxInches) {
        (void)ErrorBox("Enter a tab position between 0 and %d inches.", static_cast<int>(kMaxInches));
        if (edit)
            edit->setFocus();
        return;
    }
    const int index = std::max(m_alignment.GetCheck(), 0);
    // 1.5 inches becomes 144 pixels. Typing 1.504 later gives 144.384, less than half a pixel
    // away, and so replaces that stop. Only the decimal kind (index 3) carries a delimiter, the
    // locale's decimal point.
    QTextOption::Tab stop(inches * kPixelsPerInch, kTypes[index], index == 3 ? QChar(QLocale().decimalPoint().front()) : QChar());
    // A stop at the same place (to the pixel) takes the new alignment.
    m_stops.removeIf([&](const QTextOption::Tab& s) { return qAbs(s.position - stop.position) < 0.5; });
    m_stops.append(stop);
    SortStops(m_stops);
    Fill();
}

void TabsDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    case kIdSet: SetStop(); break;
    case kIdClear:
        if (const int index = m_list.GetCurSel(); index >= 0 && index < m_stops.size()) {
            m_stops.removeAt(index);
            Fill();
        }
        break;
    case kIdClearAll:
        m_stops.clear();
        Fill();
        break;
    default: break;
    }
}
