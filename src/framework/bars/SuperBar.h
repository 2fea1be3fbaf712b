#pragma once
// The program's one bar class: a row of drawn status objects (text or bitmap
// buttons, text panes) instead of child windows. The bar lays them out in one
// row, paints them, routes the mouse to them, turns clicks into commands,
// enables and checks them through the command route, shows a balloon tip
// when the cursor rests on a button, offers the tool-bar context menu, and
// takes rows dragged from a grid onto a button. A bar is built from its
// owner's command table or from a layout file (.TBR in the State directory).
#include "framework/bars/BarCmd.h"
#include "framework/base/Timer.h"

#include <QEvent>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <span>
#include <vector>

class StatusObj;
class ToolTipWnd;
class QMenu;

// What a grid hands over while its rows are dragged (messages 0x326F, 0x3270).
struct RowDragRecord {
    void* block = nullptr;
    QWidget* sourceView = nullptr;
    QPoint screenPoint;   // the cursor
};

enum BarMessage : unsigned {
    kMsgRowsDragOver = 0x326F,
    kMsgRowsDropped = 0x3270,
    kMsgBarAskDrop = 0x36E9,
    kMsgBarDropDone = 0x36EA,
};

class SuperBar : public QWidget {
public:
    enum : unsigned { kStyleToolBar = 0x2800, kIdToolBar = 0xE800, kIdStatusBar = 0xE801 };
    static constexpr unsigned kNoObj = 0xFFFF;

    SuperBar();
    ~SuperBar() override;

    bool Create(QWidget* parent, unsigned style, std::vector<std::unique_ptr<StatusObj>> objects = {},
                unsigned id = 0);
    // With a layout name the bar takes <State>/<name>.TBR when that file
    // loads, else the command table.
    bool CreateFromFile(QWidget* parent, unsigned style, std::span<const BarCmd> cmds, unsigned id,
                        const QString& layoutName);
    void BuildFromCmdTable(std::span<const BarCmd> cmds);
    void SetObjects(std::vector<std::unique_ptr<StatusObj>> objects);
    void DeleteObjects();

    unsigned GetObjCount() const { return static_cast<unsigned>(m_objects.size()); }
    StatusObj* GetObj(unsigned pos) const;
    unsigned FindObj(unsigned commandId) const;
    void SetObjText(unsigned pos, const QString& text, bool bRedraw);
    // The first enabled object under the screen point, 0 when none.
    unsigned CmdIdFromPoint(QPoint screenPoint) const;
    void RecalcLayout();
    void RecalcSize(bool bRepaint);

    // A different path (compared without case) is loaded at once.
    bool SetLayoutFile(const QString& path);
    bool LoadLayoutFile();
    QString GetLayoutFile() const { return m_fileName; }

    virtual int GetLeftMargin() const;
    bool IsToolBar() const { return (m_style & kStyleToolBar) != 0; }
    unsigned GetBarId() const { return m_id; }
    int BarHeight() const { return m_barHeight; }
    int AvgCharWidth() const { return m_avgCharWidth; }
    QFont BarFont() const { return m_font; }
    ToolTipWnd* GetTipWindow() const { return m_tip; }

    // The command-update pass over every object.
    void UpdateCommands();
    // Posts the command to the bar's dialog or to the main window's route.
    void PostCommand(unsigned commandId, unsigned code);
    // The timer tick of the tip (message 0x366A).
    void OnTipTimer();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    unsigned DispatchMouse(QEvent::Type type, Qt::MouseButtons buttons, QPoint point);
    std::intptr_t OnRowsDragOver(RowDragRecord* record);
    std::intptr_t OnRowsDropped(RowDragRecord* record);
    void ShowContextMenu(QPoint globalPos);
    // [Preferences] ShowBalloonHelp, read when the bar is entered or the setting changed.
    void ReadTipSetting();
    bool ShowTips();
    QWidget* CommandOrigin() const;

    std::vector<std::unique_ptr<StatusObj>> m_objects;
    Timer m_tipTimer;
    ToolTipWnd* m_tip = nullptr;
    unsigned m_tipCommand = 0;
    QPoint m_tipPoint;
    bool m_pressed = false;
    bool m_bShowTips = true;
    int m_tipSettingSerial = -1;
    int m_barHeight = 6;
    int m_avgCharWidth = 0;
    int m_charHeight = 0;
    unsigned m_style = 0;
    unsigned m_id = 0;
    QFont m_font;
    QString m_fileName;
};

// [Preferences] ShowBalloonHelp, default 1.
bool GetShowToolTips();
void SetShowToolTips(bool bShow);
QString GetToolbarFileExt();       // "TBR"
QString GetDefaultToolbarName();   // "MAIN"
