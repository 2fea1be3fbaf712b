/*
 * Builds the formatting bar and keeps it and the editor in step in both directions. A user's
 * change goes from a control's signal to the editor or its format target; Sync goes the other way,
 * reading the caret's state and setting the controls. While Sync does so it raises m_syncing, so
 * that signals caused by its own setters are not applied as edits. Bold, italic and underline are
 * buttons 0 to 2 and the alignments follow from 3 in table order, which both the constructor and
 * Sync rely on.
 */
#include "modules/wordproc/RibbonWin.h"

#include "framework/base/ControlId.h"
#include "modules/wordproc/EditorWin.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72};

// The alignment each button sets, as the editor counts them.
struct AlignButton {
    unsigned id;
    int alignment;
    const char* text;
    const char* tip;
};
// The rows stand in button order, which is not the order of the alignment numbers: Centered is 2
// and Right is 1. Compare the number, not the row index.
constexpr AlignButton kAlignButtons[] = {
    {RibbonWin::kIdLeft, 0, "L", "Left"},
    {RibbonWin::kIdCentre, 2, "C", "Centered"},
    {RibbonWin::kIdRight, 1, "R", "Right"},
    {RibbonWin::kIdJustify, 3, "J", "Justified"},
};

} // namespace

RibbonWin::RibbonWin(EditorWin& editor, QWidget* parent) : QWidget(parent), m_editor(editor)
{
    SetControlId(this, EditorWin::kRibbonId);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    m_font = new QFontComboBox(this);
    SetControlId(m_font, kIdFont);
    layout->addWidget(m_font);
    m_size = new QComboBox(this);
    m_size->setEditable(true);
    SetControlId(m_size, kIdSize);
    for (int size : kSizes)
        m_size->addItem(QString::number(size));
    layout->addWidget(m_size);
    m_buttons[0] = AddButton(kIdBold, QStringLiteral("B"), QStringLiteral("Bold"));
    m_buttons[1] = AddButton(kIdItalic, QStringLiteral("I"), QStringLiteral("Italic"));
    m_buttons[2] = AddButton(kIdUnderline, QStringLiteral("U"), QStringLiteral("Underline"));
    for (std::size_t i = 0; i < std::size(kAlignButtons); ++i)
        m_buttons[3 + i] = AddButton(kAlignButtons[i].id, QString::fromLatin1(kAlignButtons[i].text),
                                     QString::fromLatin1(kAlignButtons[i].tip));
    layout->addStretch();

    connect(m_font, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        if (m_syncing)
            return;
        // Only the family is set here, so the merge leaves the size and the other attributes of
        // the text alone.
        QTextCharFormat format;
        format.setFontFamilies({font.family()});
        m_editor.FormatTarget().mergeCurrentCharFormat(format);
        m_editor.FormatTarget().setFocus();
    });
    const auto setSize = [this] {
        if (m_syncing)
            return;
        bool ok = false;
        const double size = m_size->currentText().toDouble(&ok);
        // Text such as "abc" or 0.5 is ignored and the focus stays in the box; 10.5 is accepted.
        if (!ok || size < 1 || size > 1638)
            return;
        QTextCharFormat format;
        format.setFontPointSize(size);
        m_editor.FormatTarget().mergeCurrentCharFormat(format);
        m_editor.FormatTarget().setFocus();
    };
    // textActivated comes when an item is chosen or Enter is pressed, not on each typed character,
    // so the 1 of a half-typed 12 is not applied.
    connect(m_size, &QComboBox::textActivated, this, setSize);
    const std::uint8_t bits[] = {EditorWin::kBold, EditorWin::kItalic, EditorWin::kUnderline};
    for (int i = 0; i < 3; ++i) {
        // The bit is captured by value because the array is local to the constructor and gone by
        // the time of a click.
        connect(m_buttons[i], &QToolButton::clicked, this, [this, bit = bits[i]] {
            if (m_syncing)
                return;
            m_editor.ToggleAttribute(bit);
            m_editor.FormatTarget().setFocus();
        });
    }
    for (std::size_t i = 0; i < std::size(kAlignButtons); ++i) {
        connect(m_buttons[3 + i], &QToolButton::clicked, this, [this, alignment = kAlignButtons[i].alignment] {
            if (m_syncing)
                return;
            m_editor.SetAlignment(alignment);
            m_editor.FormatTarget().setFocus();
        });
    }
}

// Appends to the row, so the order of the calls is the order on screen. The layout must already be
// set on the widget.
QToolButton* RibbonWin::AddButton(unsigned id, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(tip);
    button->setCheckable(true);
    button->setAutoRaise(true);
    SetControlId(button, id);
    layout()->addWidget(button);
    return button;
}

void RibbonWin::Sync()
{
    // Typing calls this on every key: only what changed is shown again.
    const QTextCharFormat format = m_editor.FormatTarget().currentCharFormat();
    const QStringList families = format.fontFamilies().toStringList();
    // A format without a family, or with size 0, leaves these to the document's default font, so
    // the default is what the ribbon shows.
    const QString family = families.isEmpty() ? m_editor.document()->defaultFont().family() : families.front();
    const double size = format.fontPointSize() > 0 ? format.fontPointSize() : m_editor.document()->defaultFont().pointSizeF();
    const State state{family, size, m_editor.Attributes(), m_editor.Alignment()};
    // m_shown is empty before the first call, so that call does fill the controls.
    if (m_shown && *m_shown == state)
        return;
    m_shown = state;
    m_syncing = true;
    if (m_font->currentFont().family() != family)
        m_font->setCurrentFont(QFont(family));
    m_size->setCurrentText(QString::number(size));
    m_buttons[0]->setChecked(state.attributes & EditorWin::kBold);
    m_buttons[1]->setChecked(state.attributes & EditorWin::kItalic);
    m_buttons[2]->setChecked(state.attributes & EditorWin::kUnderline);
    // Every button is set by comparison, so at most one ends up checked, and none for a number
    // missing from the table.
    for (std::size_t i = 0; i < std::size(kAlignButtons); ++i)
        m_buttons[3 + i]->setChecked(kAlignButtons[i].alignment == state.alignment);
    m_syncing = false;
}
