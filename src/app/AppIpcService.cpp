#include "app/AppIpcService.h"

#include "app/MainApp.h"
#include "platform/ipc/IpcConversation.h"
#include "util/AppIdentity.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

QString AppIpcService::AlreadyRunningText() { return AppIdentity::Title() + QStringLiteral(" is already running."); }

bool AppIpcService::AcceptInitiate(const QString& service, const QString& topic)
{
    return topic.compare(kTopic, Qt::CaseInsensitive) == 0;
}

void AppIpcService::OnExecute(IpcConversation& conversation, const QString& command)
{
    conversation.Acknowledge(true);
    if (MainApp* app = MainApp::TheMainApp())
        app->OnDDECommand(command);
}

// No record request and no phone-book service exist: the conversation
// answers what is left unanswered with a negative acknowledgement of the item.
void AppIpcService::OnRequest(IpcConversation& conversation, std::uint16_t format, const QString& item) {}

void AppIpcService::OnPoke(IpcConversation& conversation, std::uint16_t format, const QString& item,
                           const QByteArray& data)
{
}

void AppIpcService::OnActivate(IpcConversation& conversation)
{
    WinApp* app = WinApp::TheApp();
    QPointer<QWidget> frame = app ? app->GetMainWnd() : nullptr;
    if (!frame) {
        conversation.Acknowledge(false);
        return;
    }
    QPointer<QWidget> popup = QApplication::activeModalWidget();
    if (frame->isMinimized())
        frame->showMaximized();
    else
        frame->show();
    frame->raise();
    frame->activateWindow();
    if (popup && popup != frame) {
        popup->raise();
        popup->activateWindow();
    }
    conversation.Acknowledge(true);
}
