#pragma once
// The ribbon above the editor: font, size, bold, italic, underline and the
// four alignments. It shows the caret's state (Sync) and hands a change to
// its editor, which then gets the focus back.
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

class EditorWin;
class QComboBox;
class QFontComboBox;
class QToolButton;

class RibbonWin : public QWidget {
    Q_OBJECT
public:
    enum : unsigned {
        kIdFont = 1, kIdSize = 2, kIdBold = 3, kIdItalic = 4, kIdUnderline = 5,
        kIdLeft = 6, kIdCentre = 7, kIdRight = 8, kIdJustify = 9,
    };

    RibbonWin(EditorWin& editor, QWidget* parent);
    // Shows the caret's font, attributes and alignment.
    void Sync();

private:
    QToolButton* AddButton(unsigned id, const QString& text, const QString& tip);

    struct State {
        QString family;
        double size;
        std::uint8_t attributes;
        int alignment;
        bool operator==(const State&) const = default;
    };
    EditorWin& m_editor;
    std::optional<State> m_shown;
    QFontComboBox* m_font;
    QComboBox* m_size;
    QToolButton* m_buttons[7] = {};
    bool m_syncing = false;
};
