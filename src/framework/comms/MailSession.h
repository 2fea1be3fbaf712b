#pragma once
// Mail on Linux: the desktop's mail composer, reached through xdg-email,
// opens compose windows (empty, or with documents attached); a short
// message to its recipients goes without any window through sendmail -t
// (win.ini [MAIL] Sendmail, default "sendmail") when the machine has one,
// else through a filled-in compose window. The recipients must read as mail
// addresses; anything else is "Unknown recipient".
//
// There are no mail profiles and no logon on Linux: "logging on" finds the
// programs, and the session stays active for the run. Every failure is shown
// at once ("Mail error: %s.") and answered as a failure; a logon that fails
// is never answered as done.
#include <QString>
#include <QWidget>

#include <cstdint>

// Result codes, by the values the mail messages are keyed on.
enum : int {
    SUCCESS_SUCCESS = 0, MAPI_USER_ABORT = 1, MAPI_E_FAILURE = 2, MAPI_E_LOGIN_FAILURE = 3,
    MAPI_E_DISK_FULL = 4, MAPI_E_INSUFFICIENT_MEMORY = 5, MAPI_E_ACCESS_DENIED = 6,
    MAPI_E_TOO_MANY_SESSIONS = 8, MAPI_E_TOO_MANY_FILES = 9, MAPI_E_TOO_MANY_RECIPIENTS = 10,
    MAPI_E_ATTACHMENT_NOT_FOUND = 11, MAPI_E_ATTACHMENT_OPEN_FAILURE = 12,
    MAPI_E_ATTACHMENT_WRITE_FAILURE = 13, MAPI_E_UNKNOWN_RECIPIENT = 14, MAPI_E_BAD_RECIPTYPE = 15,
    MAPI_E_NO_MESSAGES = 16, MAPI_E_INVALID_MESSAGE = 17, MAPI_E_TEXT_TOO_LARGE = 18,
    MAPI_E_INVALID_SESSION = 19, MAPI_E_TYPE_NOT_SUPPORTED = 20, MAPI_E_AMBIGUOUS_RECIPIENT = 21,
    MAPI_E_MESSAGE_IN_USE = 22, MAPI_E_NETWORK_FAILURE = 23, MAPI_E_INVALID_EDITFIELDS = 24,
    MAPI_E_INVALID_RECIPS = 25, MAPI_E_NOT_SUPPORTED = 26,
};

enum : std::uint16_t { kMailDesktop = 0, kMailNone = 2 };

class MailSession {
public:
    static constexpr int kComposeTimeoutMs = 30000;
    static constexpr int kSendTimeoutMs = 60000;

    MailSession();   // runs its programs through the shell layer
    ~MailSession();
    MailSession(const MailSession&) = delete;
    MailSession& operator=(const MailSession&) = delete;

    bool IsActive() const { return m_hSession != 0; }
    bool Logon();
    void Logoff();
    std::uint32_t GetSession() const;

    // Opens an empty compose window; 0 when done, else the failure's code
    // (shown already); a failed logon answers MAPI_E_LOGIN_FAILURE.
    int ComposeMail(QWidget* parent = nullptr);
    bool SendMessageTo(const QString& recipient, const QString& text);
    // Both lists are separated by GetMailFileSeparator; the names are the
    // files' own names on Linux and are not used.
    bool SendDocuments(const QString& paths, const QString& names);
    // The same for a list of paths, each kept whole (a Linux file name may
    // hold the separator).
    bool SendDocumentFiles(const QStringList& paths);

    // 0 when the composer is there, 2 when there is no mail on this machine.
    int LoadMailLibrary();
    void UnloadMailLibrary();
    bool CanSendWithoutWindow() const { return !m_sendmail.isEmpty(); }

private:
    int RunComposer(const QStringList& argv);

    std::uint32_t m_hSession = 0;
    std::uint16_t m_nKind = kMailNone;
    QString m_xdgEmail;
    QString m_sendmail;
};

// TRUE when this machine can send mail (the desktop's composer is installed).
bool IsMailAvailable();
QString GetMailFileSeparator();   // ";"
// Shows "Mail error: %s." for a code and answers it; 0, 1 and 3 show nothing and answer 0.
int ReportMapiError(int code);
int ReportSmiError(int code);

extern MailSession TheMailSession;
