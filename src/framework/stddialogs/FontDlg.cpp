/*
 * Lets the user pick a face, style, size, effects and colour, with a sample that follows the
 * controls. InitControls fills the controls from the initial description, and ReadControls turns
 * them back into one. UpdateSample uses that result for display only, while CheckOK stores it in
 * m_chosen. GetChosenFont builds its font from the stored values, so it shows the user's choice
 * only after CheckOK has run.
 */
#include "framework/stddialogs/FontDlg.h"

#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/paint/StdColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>

namespace {

constexpr CtrlSpec kControls[] = {
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Font:", .row = 0, .col = 0},
    {.id = FontDlg::kIdFace, .kind = CtrlKind::DropList, .style = kCtlSort, .row = 1, .col = 0},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "Font St&yle:", .row = 0, .col = 1},
    {.id = FontDlg::kIdStyle, .kind = CtrlKind::DropList, .row = 1, .col = 1},
    {.id = kStaticId, .kind = CtrlKind::Label, .caption = "&Size:", .row = 0, .col = 2},
    {.id = FontDlg::kIdSize, .kind = CtrlKind::Combo, .limit = 4, .row = 1, .col = 2},
    {.id = FontDlg::kIdEffects, .kind = CtrlKind::GroupBox, .caption = "Effects", .row = 2, .col = 0},
    {.id = FontDlg::kIdStrikeout, .kind = CtrlKind::CheckBox, .caption = "Stri&keout", .row = 3, .col = 0},
    {.id = FontDlg::kIdUnderline, .kind = CtrlKind::CheckBox, .caption = "&Underline", .row = 4, .col = 0},
    {.id = FontDlg::kIdColorLabel, .kind = CtrlKind::Label, .caption = "&Color:", .row = 5, .col = 0},
    {.id = FontDlg::kIdColor, .kind = CtrlKind::DropList, .row = 6, .col = 0},
    {.id = FontDlg::kIdSampleGroup, .kind = CtrlKind::GroupBox, .caption = "Sample", .row = 2, .col = 1, .colSpan = 2},
    {.id = FontDlg::kIdSample, .kind = CtrlKind::Label, .caption = "AaBbYyZz", .row = 3, .col = 1, .rowSpan = 4,
     .colSpan = 2},
    {.id = 1, .kind = CtrlKind::DefButton, .caption = "OK", .row = 0, .col = 3},
    {.id = 2, .kind = CtrlKind::Button, .caption = "Cancel", .row = 1, .col = 3},
    {.id = 998, .kind = CtrlKind::Button, .caption = "&Help", .row = 2, .col = 3},
};
constexpr DialogTemplate kTemplate {.id = FontDlg::kTemplateId, .caption = "Font", .controls = kControls};

// The order is a code: the index is 2 for bold plus 1 for italic, so "Bold Italic" is 3.
// InitControls and ReadControls both rely on it.
constexpr const char* kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
// Suggestions in whole points; the size box is editable, so other sizes can be typed.
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

} // namespace

FontDlg::FontDlg(QWidget* parent, const FontDesc& initial, int effectsMode, const QString& title)
    : Dialog(parent, kTemplate), m_chosen(initial), m_effects(effectsMode), m_title(title)
{
}

unsigned FontDlg::InitControls()
{
    if (!m_title.isEmpty())
        setWindowTitle(m_title);
    auto* face = FindControlAs<QComboBox>(this, kIdFace);
    face->addItems(QFontDatabase::families());
    // MatchFixedString compares without regard to case. A face that is not installed gives -1, and
    // the next line then selects the family of the application's default font.
    int at = face->findText(m_chosen.faceName, Qt::MatchFixedString);
    face->setCurrentIndex(at >= 0 ? at : face->findText(QFont().family()));
    auto* style = FindControlAs<QComboBox>(this, kIdStyle);
    for (const char* text : kStyles)
        style->addItem(QString::fromLatin1(text));
    style->setCurrentIndex((m_chosen.bold ? 2 : 0) + (m_chosen.italic ? 1 : 0));
    auto* size = FindControlAs<QComboBox>(this, kIdSize);
    for (int points : kSizes)
        size->addItem(QString::number(points));
    // Sizes are stored in tenths of a point: 120 is shown as "12".
    size->setEditText(QString::number(m_chosen.pointSize / 10));
    // Has to come before UpdateSample, which may read the colour back through m_color.
    m_color.Attach(this, kIdColor);
    m_color.SelectColor(GetStdColorIndex(m_chosen.colour));
    // The two tests overlap on purpose: kNoEffects meets both and hides everything, kColorOnly
    // hides just the check boxes with the frame, and kNoColor just the colour list and its label
    // with the frame.
    if (m_effects == kNoEffects || m_effects == kColorOnly) {
        for (unsigned id : {kIdEffects, kIdStrikeout, kIdUnderline})
            ShowItem(id, false);
    }
    if (m_effects == kNoEffects || m_effects == kNoColor) {
        for (unsigned id : {kIdEffects, kIdColorLabel, kIdColor})
            ShowItem(id, false);
    }
    // Called last, since it reads the controls filled above.
    UpdateSample();
    return 0;
}

FontDesc FontDlg::ReadControls() const
{
    // Starts from the stored description, so whatever has no control here, or cannot be read from
    // one, keeps its former value.
    FontDesc desc = m_chosen;
    desc.SetFaceName(FindControlAs<QComboBox>(this, kIdFace)->currentText());
    const int style = FindControlAs<QComboBox>(this, kIdStyle)->currentIndex();
    // Decodes the list index: 2 and 3 are bold, 1 and 3 are italic. With nothing selected the
    // index is -1 and both are false.
    desc.bold = style >= 2;
    desc.italic = style == 1 || style == 3;
    bool ok = false;
    const int points = FindControlAs<QComboBox>(this, kIdSize)->currentText().trimmed().toInt(&ok);
    // Empty text, letters, zero and negative numbers leave the size as it was; "14" is stored as
    // 140.
    if (ok && points > 0)
        desc.pointSize = points * 10;
    // In the other modes the colour list is hidden, so its selection must not replace the colour
    // passed in.
    if (m_effects == kEffectsAndColor || m_effects == kColorOnly)
        desc.colour = GetStdColor(m_color.GetColorIndex());
    return desc;
}

QFont FontDlg::GetChosenFont() const
{
    QFont font(m_chosen.faceName);
    // Dividing by 10.0 keeps the fraction: 105 gives 10.5 points.
    font.setPointSizeF(m_chosen.pointSize / 10.0);
    font.setBold(m_chosen.bold);
    font.setItalic(m_chosen.italic);
    font.setStrikeOut(m_strikeout);
    font.setUnderline(m_underline);
    return font;
}

void FontDlg::UpdateSample()
{
    // Reads the controls afresh and leaves m_chosen alone, so trying out fonts changes nothing if
    // the user then cancels.
    const FontDesc desc = ReadControls();
    QFont font(desc.faceName);
    font.setPointSizeF(desc.pointSize / 10.0);
    font.setBold(desc.bold);
    font.setItalic(desc.italic);
    font.setStrikeOut(FindControlAs<QCheckBox>(this, kIdStrikeout)->isChecked());
    font.setUnderline(FindControlAs<QCheckBox>(this, kIdUnderline)->isChecked());
    if (auto* sample = FindControlAs<QLabel>(this, kIdSample)) {
        sample->setFont(font);
        QPalette pal = sample->palette();
        // Only the text colour of the sample's own palette is changed; its other colours stay.
        pal.setColor(QPalette::WindowText, desc.Colour());
        sample->setPalette(pal);
    }
}

void FontDlg::OnUnhandledCommand(const CommandRecord& command)
{
    switch (command.id) {
    // Each control that affects the look leads here, so a new one must be added to this list or
    // the sample will lag behind it.
    case kIdFace: case kIdStyle: case kIdSize: case kIdColor: case kIdStrikeout: case kIdUnderline:
        UpdateSample();
        break;
    default: break;
    }
}

bool FontDlg::CheckOK()
{
    // The point where the choice takes effect. Strikeout and underline are kept in members of
    // their own, apart from the description, and GetChosenFont joins them again.
    m_chosen = ReadControls();
    m_strikeout = FindControlAs<QCheckBox>(this, kIdStrikeout)->isChecked();
    m_underline = FindControlAs<QCheckBox>(this, kIdUnderline)->isChecked();
    return true;
}
