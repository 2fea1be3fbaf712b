#pragma once
// The main frame's status line: the message pane and the Caps Lock, Num Lock
// and Scroll Lock panes. It is the sink of SetStatusText and can paint a
// pane's text at once, for work that does not return to the event loop.
#include "framework/base/StatusText.h"

#include <QStatusBar>

#include <vector>

class QLabel;

class MainStatusBar : public QStatusBar, public StatusTextSink {
public:
    MainStatusBar();
    ~MainStatusBar() override;

    // Makes the message pane and one pane per indicator text.
    bool Create(QWidget* parent, const QStringList& indicators);
    void SetPaneText(int pane, const QString& text, bool bPaintNow);
    QString GetPaneText(int pane) const;
    int PaneCount() const { return static_cast<int>(m_panes.size()); }

    void SetStatusText(const QString& text, bool flag) override { SetPaneText(0, text, flag); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QLabel*> m_panes;
};
