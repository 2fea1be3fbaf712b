#pragma once
// One conversation of the program, as a client, with another program's
// service on the inter-application protocol (platform/ipc): connect to a
// service and topic, starting the service's program when nobody answers,
// then poke items and send execute commands. Every failure is shown to the
// user at once and answered with FALSE.
//
// A program started on demand needs time before it listens: the connection
// is retried for up to kServerStartTimeoutMs while the program runs, the
// windows staying alive meanwhile.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class IpcClient;

// The error codes of the conversation functions, by their established values.
enum : unsigned {
    DMLERR_NO_ERROR = 0,
    DMLERR_ADVACKTIMEOUT = 0x4000,
    DMLERR_BUSY = 0x4001,
    DMLERR_DATAACKTIMEOUT = 0x4002,
    DMLERR_DLL_NOT_INITIALIZED = 0x4003,
    DMLERR_DLL_USAGE = 0x4004,
    DMLERR_EXECACKTIMEOUT = 0x4005,
    DMLERR_INVALIDPARAMETER = 0x4006,
    DMLERR_LOW_MEMORY = 0x4007,
    DMLERR_MEMORY_ERROR = 0x4008,
    DMLERR_NOTPROCESSED = 0x4009,
    DMLERR_NO_CONV_ESTABLISHED = 0x400A,
    DMLERR_POKEACKTIMEOUT = 0x400B,
    DMLERR_POSTMSG_FAILED = 0x400C,
    DMLERR_SERVER_DIED = 0x400E,
    DMLERR_SYS_ERROR = 0x400F,
};

class DdeClient {
public:
    static constexpr int kServerStartTimeoutMs = 10000;
    static constexpr int kInitiateTimeoutMs = 5000;

    DdeClient();
    ~DdeClient();
    DdeClient(const DdeClient&) = delete;
    DdeClient& operator=(const DdeClient&) = delete;

    // Connects to service and topic. When nobody answers and a program is
    // given (its argument vector; never run through a shell), the program is
    // started and the connection retried. bMinimized is the start state the
    // caller wants; a Linux program chooses its own.
    bool Connect(const QStringList& program, const QString& service, const QString& topic, bool bMinimized);
    // The same with a command line, split into arguments as a shell would
    // split words (quotes kept together), but not run by one.
    bool Connect(const QString& commandLine, const QString& service, const QString& topic, bool bMinimized);
    // A timeout of 0 sends without waiting for the answer.
    bool Poke(const QString& item, const QString& value, std::int32_t timeoutMs);
    bool Execute(const QString& command, std::int32_t timeoutMs);
    void Disconnect();
    bool IsConnected() const;

private:
    bool TryConnect(const QString& service, const QString& topic, unsigned* error);

    std::unique_ptr<IpcClient> m_conversation;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The conversation layer's process-wide readiness: the private socket
// directory exists. Made ready by the first Connect, undone with the last client.
bool InitDdeml();
void UninitDdeml();
bool IsDdemlReady();
std::uint32_t GetDdeInst();

QString GetDdeSystemTopic();   // "SYSTEM"
// Shows the message for a conversation error code with the context text.
void ReportDdeError(unsigned code, const QString& context);

// The program's one client conversation, kept by the word-processor merges
// between calls.
extern DdeClient GoDdeClient;
