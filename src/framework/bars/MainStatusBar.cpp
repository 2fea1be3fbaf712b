/*
 * Shows a status line whose panes are labels kept in one vector, with the message in pane 0 and
 * the indicators after it. Create registers the bar as the program's status text sink, so texts
 * set elsewhere arrive through SetStatusText in pane 0, and the destructor withdraws it only if it
 * is still the one registered.
 */
#include "framework/bars/MainStatusBar.h"

#include "util/ResString.h"

#include <QLabel>
#include <QPainter>

MainStatusBar::MainStatusBar() = default;

MainStatusBar::~MainStatusBar()
{
    // Never restores an earlier bar: it may be gone already.
    if (&Seam<StatusTextSink>::Get() == this)
        Seam<StatusTextSink>::Set(nullptr);
}

bool MainStatusBar::Create(QWidget* parent, const QStringList& indicators)
{
    setParent(parent);
    setObjectName(QStringLiteral("MainStatusBar"));
    setSizeGripEnabled(false);
    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("pane_0"));
    addWidget(message, 1);
    m_panes.push_back(message);
    for (const QString& text : indicators) {
        auto* pane = new QLabel(text, this);
        // The message pane is already in the vector, so the first indicator becomes pane_1, its
        // index in m_panes.
        pane->setObjectName(QStringLiteral("pane_%1").arg(m_panes.size()));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 8);
        pane->setEnabled(false);   // the key states are not known here
        addPermanentWidget(pane);
        m_panes.push_back(pane);
    }
    // Comes after the panes are made: SetPaneText drops a text for a pane that does not exist yet.
    Seam<StatusTextSink>::Set(this);
    ::SetStatusTextId(0);
    return true;
}

void MainStatusBar::SetPaneText(int pane, const QString& text, bool bPaintNow)
{
    if (pane < 0 || pane >= PaneCount())
        return;
    m_panes[static_cast<std::size_t>(pane)]->setText(text);
    if (bPaintNow)
        m_panes[static_cast<std::size_t>(pane)]->repaint();
}

QString MainStatusBar::GetPaneText(int pane) const
{
    return pane >= 0 && pane < PaneCount() ? m_panes[static_cast<std::size_t>(pane)]->text() : QString();
}

void MainStatusBar::paintEvent(QPaintEvent* event)
{
    QStatusBar::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.drawLine(0, 1, width() - 1, 1);
}
