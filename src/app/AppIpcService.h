#pragma once
// The program's own inter-application service ("Tessary", topic "System"):
// it brings the main window to the front when another start of the program
// asks, hands execute commands to the application, answers record requests
// through the record pickers, and answers pokes negatively.
//
// On "System" an execute command is acknowledged positively at once, before
// it runs, as callers of that topic expect. A client that wants to know the
// outcome initiates on "System Results" instead: there the acknowledgement
// comes when the command has ended, positive only when it did what it asked.
// A command text too long to take whole is refused negatively on both.
#include "platform/ipc/IpcServerHandler.h"

#include <QString>

class AppIpcService final : public IpcServerHandler {
public:
    static inline const QString kService = QStringLiteral("Tessary");
    static inline const QString kTopic = QStringLiteral("System");
    static inline const QString kResultTopic = QStringLiteral("System Results");

    // The message of a start that found the program running without a window.
    static QString AlreadyRunningText();

    bool AcceptInitiate(const QString& service, const QString& topic) override;
    void OnExecute(IpcConversation& conversation, const QString& command) override;
    void OnRequest(IpcConversation& conversation, std::uint16_t format, const QString& item) override;
    void OnPoke(IpcConversation& conversation, std::uint16_t format, const QString& item,
                const QByteArray& data) override;
    // Raises the main window (maximised when it was minimised) and then its
    // last active dialog; refused while there is no main window.
    void OnActivate(IpcConversation& conversation) override;
    void OnTerminate(IpcConversation& conversation) override {}
};
