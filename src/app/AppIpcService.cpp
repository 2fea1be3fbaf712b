/*
 * Serves the conversations that other processes open with the running program. The topic chosen at
 * the start stays with the conversation and decides when an execute command is acknowledged.
 * Commands pass through MainApp to RunDdeCommand, requests go to the record requests, and an
 * activation acts on the windows directly.
 */
#include "app/AppIpcService.h"

#include "app/MainApp.h"
#include "interapp/DdeExecute.h"
#include "interapp/RecordRequests.h"
#include "platform/ipc/IpcConversation.h"
#include "util/AppIdentity.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

QString AppIpcService::AlreadyRunningText() { return AppIdentity::Title() + QStringLiteral(" is already running."); }

// Only the topic is compared, without regard to case; the service name plays no part here.
bool AppIpcService::AcceptInitiate(const QString& service, const QString& topic)
{
    return topic.compare(kTopic, Qt::CaseInsensitive) == 0 || topic.compare(kResultTopic, Qt::CaseInsensitive) == 0;
}

void AppIpcService::OnExecute(IpcConversation& conversation, const QString& command)
{
    if (IsDdeCommandTooLong(command)) {
        conversation.Acknowledge(false);
        return;
    }
    const bool bResult = conversation.Topic().compare(kResultTopic, Qt::CaseInsensitive) == 0;
    if (!bResult)
        conversation.Acknowledge(true);
    // Should the conversation be deleted while the command runs, this pointer turns null and the
    // late acknowledgement is dropped instead of reaching a dead object.
    QPointer<IpcConversation> client(&conversation);
    MainApp* app = MainApp::TheMainApp();
    // Without an application object the command counts as not done, which a client on the results
    // topic sees as a refusal.
    const bool bDone = app && app->OnDDECommand(command);
    if (bResult && client)
        client->Acknowledge(bDone);
}

// A request the record requests do not serve (another format, or an item
// of no row) is left unanswered: the conversation answers it with a negative
// acknowledgement of the item.
void AppIpcService::OnRequest(IpcConversation& conversation, std::uint16_t format, const QString& item)
{
    constexpr std::uint16_t kTextFormat = 1;   // both forms travel as text
    if (format == kTextFormat)
        (void)AnswerRecordRequest(conversation, item);
}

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
    // The dialog is raised after the frame, or the frame would end up covering it.
    if (popup && popup != frame) {
        popup->raise();
        popup->activateWindow();
    }
    conversation.Acknowledge(true);
}

bool MainApp::OnDDECommand(const QString& command) { return RunDdeCommand(command); }
