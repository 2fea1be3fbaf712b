#pragma once
// The program's own inter-application service ("Tessary", topic "System"):
// it brings the main window to the front when another start of the program
// asks, hands execute commands to the application, and answers the requests
// and pokes that nothing serves with a negative acknowledgement.
#include "platform/ipc/IpcServerHandler.h"

#include <QString>

class AppIpcService final : public IpcServerHandler {
public:
    static inline const QString kService = QStringLiteral("Tessary");
    static inline const QString kTopic = QStringLiteral("System");

    // The message of a start that found the program running without a window.
    static QString AlreadyRunningText();

    bool AcceptInitiate(const QString& service, const QString& topic) override;
    // Acknowledged at once, then carried out: the client learns nothing of the outcome.
    void OnExecute(IpcConversation& conversation, const QString& command) override;
    void OnRequest(IpcConversation& conversation, std::uint16_t format, const QString& item) override;
    void OnPoke(IpcConversation& conversation, std::uint16_t format, const QString& item,
                const QByteArray& data) override;
    // Raises the main window (maximised when it was minimised) and then its
    // last active dialog; refused while there is no main window.
    void OnActivate(IpcConversation& conversation) override;
    void OnTerminate(IpcConversation& conversation) override {}
};
