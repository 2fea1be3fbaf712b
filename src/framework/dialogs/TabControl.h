#pragma once
// The program's own tab strip: a row of bevelled tabs, one selected, with
// scroll arrows at the right end when the tabs do not fit. It asks its parent
// before the selection changes (kMsgTabLeaving, non-zero refuses) and tells it
// the new selection (kMsgTabChosen); a QTabBar cannot refuse beforehand.
#include "framework/dialogs/TabItem.h"
#include "framework/base/Timer.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class TabControl : public QWidget {
public:
    static constexpr int kArrowWidth = 31;     // both arrow buttons together
    static constexpr int kArrowHeight = 17;
    static constexpr int kGap = 2;             // strip edges to the tabs
    static constexpr int kTextMarginX = 14;    // each side of an automatic tab
    static constexpr int kTextMarginY = 5;
    static constexpr int kRepeatMs = 500;
    static constexpr unsigned kRepeatTimerId = 15;
    enum HitCode : int { kHitNone = -1, kHitLeftArrow = -5, kHitRightArrow = -6, kNoPress = -7 };

    TabControl();
    ~TabControl() override;

    // Makes the strip a child of the parent with the id and the selection
    // (set without asking the parent).
    bool Create(QWidget* parent, unsigned id, int selection);
    // The window that gets the strip's messages when it is not the parent
    // (a dialog that lays the strip out inside a frame of its own).
    void SetOwner(QWidget* owner) { m_owner = owner; }
    QWidget* Owner() const { return m_owner ? m_owner.data() : parentWidget(); }

    void AddTab(const QString& text, std::uint32_t itemData = 0, int width = -1);
    void RemoveTab(int index);
    int GetTabCount() const { return static_cast<int>(m_items.size()); }
    const TabItem& GetTab(int index) const { return *m_items.at(index); }

    // Asks the parent, tells it, repaints; false when the parent refused.
    bool SetCurSel(int index);
    int GetCurSel() const { return m_selection; }
    int GetFirstShown() const { return m_first; }

    int GetHeight();
    int GetTabWidth(int index) const { return m_items.at(index)->width; }
    void SetTabWidth(int index, int width);
    QChar GetTabMnemonic(int index) const { return m_items.at(index)->mnemonic; }

    bool IsShown(int index) const;
    bool IsFullyShown(int index) const;
    bool AreArrowsNeeded() const;
    QRect ArrowsRect() const { return m_arrows; }
    int HitTest(QPoint point) const;
    void ScrollStep(int direction);   // kHitRightArrow or kHitLeftArrow
    bool IsRepeating() const { return m_repeat.IsEnabled(); }

    // The widths of equal tabs in an area (integer division; the area keeps w x count).
    static int EqualTabWidth(int areaWidth, int count) { return count > 0 ? areaWidth / count : 0; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void MakeFonts();
    void Measure();
    void RecalcLayout(int first);
    void MakeFullyVisible(int index);
    void InvalidateTab(int index);
    void DrawTab(class QPainter& painter, int index, bool selected);
    void DrawArrows(class QPainter& painter);

    QFont m_boldFont;
    QFont m_lightFont;
    bool m_haveFonts = false;
    QRect m_arrows;
    int m_selection = 0;
    int m_first = 0;
    int m_pressed = kNoPress;
    bool m_pointerOff = false;
    int m_height = -1;
    std::vector<std::unique_ptr<TabItem>> m_items;
    QPointer<QWidget> m_owner;
    Timer m_repeat;     // each strip its own: one shared timer served only the last strip pressed
};
