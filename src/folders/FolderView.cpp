#include "folders/FolderView.h"

#include "util/Profile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

FolderView::FolderView(QWidget* parent, const QString& title, std::int32_t currentUid, std::int16_t recordType,
                       unsigned nounId)
    : QWidget(parent)
{
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(10);
    m_title.Create(this, title, kTitleId, &bold);
    QListWidget* list = m_list.Create(this, kListId, currentUid, recordType, nounId, nullptr);
    list->installEventFilter(this);
    connect(list, &QListWidget::itemDoubleClicked, this, [this] {
        OpenFolderInFrame(m_list.GetItemUid(), QApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
    });
}

void FolderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int titleHeight = m_title.sizeHint().height() > 0 ? m_title.sizeHint().height() : m_title.height();
    m_title.setGeometry(0, 0, width(), titleHeight);
    if (QListWidget* list = m_list.List())
        list->setGeometry(0, titleHeight, width(), std::max(0, height() - titleHeight));
}

bool FolderView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list.List() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)
            OpenFolderInFrame(m_list.GetItemUid(), key->modifiers().testFlag(Qt::ControlModifier));
    }
    return QWidget::eventFilter(watched, event);
}

void FolderView::OpenFolderInFrame(std::int32_t uid, bool bNewWindow)
{
    // The folder the window shows is opened again only in a new window.
    if (uid == 0 || (!bNewWindow && uid == m_list.GetCurrentUid()))
        return;
    if (onOpenFolder)
        onOpenFolder(uid, bNewWindow);
}

std::int32_t GetLastFolder(const QString& section) { return GetIniLong(section, QStringLiteral("LastFolder"), -1); }

void SetLastFolder(const QString& section, std::int32_t uid) { WriteIniLong(section, QStringLiteral("LastFolder"), uid); }
