/*
 * Sends mail through other programs: xdg-email opens the user's composer, and a program with
 * sendmail's command line sends a message without a window. Logon looks both up and marks the
 * session active; the composing and sending methods log on by themselves when needed.
 * SendMessageTo prefers sendmail and falls back to the composer, which ComposeMail and the
 * document methods use directly. Exit codes are turned into MAPI codes, and ReportMapiError shows
 * the text for them.
 */
#include "framework/comms/MailSession.h"

#include "framework/comms/DialSettings.h"
#include "platform/mail/MailCommands.h"
#include "platform/mail/MailMessage.h"
#include "platform/shell/Shell.h"
#include "util/Clock.h"
#include "util/ErrorReport.h"
#include "util/MessageBox.h"
#include "util/Profile.h"
#include "util/ResString.h"

#include <QFileInfo>

#include <optional>
#include <span>

namespace {

constexpr unsigned kFile = 402;
constexpr unsigned kMailError = 13993;
constexpr unsigned kUnknownMailError = 13992;
constexpr unsigned kNoMail = 14114;
constexpr int kNoteAbove = 50;   // a longer text is sent as the note too
const QString kMailSection = QStringLiteral("MAIL");

// The sender of a message without a window: win.ini [MAIL] From, named by
// [User Information] UserName when it carries no name of its own; none when
// unset, and the mail transfer program puts in its own.
std::optional<MailAddress> SenderFromSettings()
{
    std::optional<MailAddress> from = MailAddress::Parse(GetWinIniString(kMailSection, QStringLiteral("From")));
    if (from && from->Name().isEmpty())
        from = MailAddress(GetUserName(), from->Address());
    return from;
}

// The two tables are separate because the same number has different meanings: code 1 is text 13974
// in the first and 13975 in the second.
struct CodeText { int code; unsigned stringId; };
constexpr CodeText kMapiTexts[] = {
    {1, 13974}, {2, 13975}, {3, 13976}, {4, 13977}, {5, 13978}, {6, 14059}, {8, 13980}, {9, 13981},
    {10, 13982}, {11, 13983}, {12, 13984}, {13, 13985}, {14, 13986}, {15, 13987}, {16, 13988},
    {17, 13989}, {18, 13990}, {19, 13991}, {20, 14060}, {21, 14061}, {22, 14062}, {23, 14063},
    {24, 14064}, {25, 14065}, {26, 14066},
};
constexpr CodeText kSmiTexts[] = {
    {1, 13975}, {4, 13983}, {8, 13978}, {128, 14089}, {15, 14090}, {16, 14066}, {22, 13976},
    {129, 13981}, {130, 13982},
};

// The exit codes of xdg-email, as mail results.
struct ExitMapping { int exitCode; int mailCode; };
constexpr ExitMapping kXdgEmailExits[] = {
    {0, SUCCESS_SUCCESS}, {1, MAPI_E_FAILURE}, {2, MAPI_E_ATTACHMENT_NOT_FOUND},
    {3, MAPI_E_NOT_SUPPORTED}, {4, MAPI_E_FAILURE}, {5, MAPI_E_ATTACHMENT_OPEN_FAILURE},
};

// Scans the whole table, so the order of entries does not matter. A code without an entry, such as
// 7 in kMapiTexts, shows the unknown error text. The code is handed back for the caller to return.
int ShowMailError(int code, std::span<const CodeText> table)
{
    unsigned id = kUnknownMailError;
    for (const CodeText& entry : table)
        if (entry.code == code)
            id = entry.stringId;
    WarningBox(kMailError, LoadResString(id).toUtf8().constData());
    return code;
}

// The order of the tests matters: an exit code means something only for a program that has started
// and finished.
int MailCodeOfExit(const ProgramResult& result)
{
    if (!result.started)
        return MAPI_E_FAILURE;
    if (!result.finished)
        return SUCCESS_SUCCESS;   // the composer is up and stays
    for (const ExitMapping& entry : kXdgEmailExits)
        if (entry.exitCode == result.exitCode)
            return entry.mailCode;
    return MAPI_E_FAILURE;
}

} // namespace

MailSession TheMailSession;

MailSession::MailSession() = default;

MailSession::~MailSession()
{
    // Logoff reports an error when no session is active, hence the test.
    if (IsActive())
        Logoff();
    UnloadMailLibrary();
}

std::uint32_t MailSession::GetSession() const
{
    if (!IsActive())
        ReportError(MakeErrorCode(kLibFramework, kFile, __LINE__), "%s", "hSession");
    return m_hSession;
}

// Returns 0 when mail can be used, or 2 after a message when xdg-email is missing. A missing
// sendmail is no failure here, as SendMessageTo has another way. The Sendmail setting is read only
// here, so a change takes effect at the next logon.
int MailSession::LoadMailLibrary()
{
    m_xdgEmail = TheShell().FindProgram(QStringLiteral("xdg-email"));
    // win.ini [MAIL] Sendmail may name another program that reads sendmail's
    // command line (msmtp, for one).
    m_sendmail = TheShell().FindProgram(
        GetWinIniString(kMailSection, QStringLiteral("Sendmail"), QStringLiteral("sendmail")));
    if (m_xdgEmail.isEmpty()) {
        WarningBox(kNoMail);
        m_nKind = kMailNone;
        return 2;
    }
    m_nKind = kMailDesktop;
    return 0;
}

void MailSession::UnloadMailLibrary()
{
    m_xdgEmail.clear();
    m_sendmail.clear();
    m_nKind = kMailNone;
}

// To be called only while no session is active.
bool MailSession::Logon()
{
    if (IsActive())
        ReportError(MakeErrorCode(kLibFramework, kFile, __LINE__), "%s", "!IsActive()");
    if (LoadMailLibrary() != 0)
        return false;
    // Set only after the programs were looked up, so a failed logon leaves no session behind.
    m_hSession = 1;
    return true;
}

void MailSession::Logoff()
{
    if (!IsActive())
        ReportError(MakeErrorCode(kLibFramework, kFile, __LINE__), "%s", "IsActive()");
    // The program paths stay; UnloadMailLibrary clears them.
    m_hSession = 0;
}

// A composer still open after kComposeTimeoutMs counts as success. Other failures have been shown
// to the user by the time the code is returned.
int MailSession::RunComposer(const QStringList& argv)
{
    int code = MailCodeOfExit(TheShell().RunProgram(argv, QByteArray(), kComposeTimeoutMs));
    if (code != SUCCESS_SUCCESS)
        ReportMapiError(code);
    return code;
}

int MailSession::ComposeMail(QWidget* parent)
{
    // LoadMailLibrary has already shown a message by now, and ReportMapiError stays silent for
    // this code, so the user is not told twice.
    if (!IsActive() && !Logon())
        return MAPI_E_LOGIN_FAILURE;
    return RunComposer(ComposeMailArgs(m_xdgEmail));
}

bool MailSession::SendMessageTo(const QString& recipient, const QString& text)
{
    if (!IsActive() && !Logon())
        return false;
    std::optional<QList<MailAddress>> recipients = MailAddress::ParseList(recipient);
    // A recipient list that cannot be parsed stops the call before anything is sent.
    if (!recipients) {
        ReportMapiError(MAPI_E_UNKNOWN_RECIPIENT);
        return false;
    }
    // The text is the subject in either case. With 50 characters the note stays empty; with 51 it
    // repeats the text.
    QString note = text.size() > kNoteAbove ? text : QString();
    // On this way true means only that the composer opened, not that the message was sent.
    if (m_sendmail.isEmpty())
        return RunComposer(ComposeMessageArgs(m_xdgEmail, *recipients, text, note)) == SUCCESS_SUCCESS;

    MailMessage message;
    message.to = *recipients;
    message.from = SenderFromSettings();
    message.subject = text;
    message.note = note;
    message.date = ClockNow();
    // Built from the date and the sender's domain, so both must be set before.
    message.messageId = MailMessage::NewMessageId(message.date, message.from ? message.from->Domain() : QString());
    ProgramResult result = TheShell().RunProgram(SendmailArgs(m_sendmail), message.SendmailText(), kSendTimeoutMs);
    // Unlike the composer, this program has to finish in time; one still running counts as a
    // failure.
    if (result.started && result.finished && result.exitCode == 0)
        return true;
    ReportMapiError(MAPI_E_FAILURE);
    return false;
}

bool MailSession::SendDocuments(const QString& paths, const QString& names)
{
    Q_UNUSED(names);
    QStringList list;
    // "a.txt; b.txt" gives two trimmed paths. A part of blanks alone is not skipped but becomes an
    // empty path, which SendDocumentFiles refuses as not found.
    for (const QString& path : paths.split(GetMailFileSeparator(), Qt::SkipEmptyParts))
        list.append(path.trimmed());
    return SendDocumentFiles(list);
}

// All paths are checked before the composer runs, so one missing file or a directory among them
// stops the whole call.
bool MailSession::SendDocumentFiles(const QStringList& paths)
{
    if (!IsActive() && !Logon())
        return false;
    QStringList files;
    for (const QString& path : paths) {
        QFileInfo info(path);
        if (!info.isFile()) {
            ReportMapiError(MAPI_E_ATTACHMENT_NOT_FOUND);
            return false;
        }
        // Absolute paths do not depend on the working directory of the program that opens them.
        files.append(info.absoluteFilePath());
    }
    return RunComposer(SendDocumentsArgs(m_xdgEmail, files)) == SUCCESS_SUCCESS;
}

// Looks the program up anew, so it needs no session and shows no message.
bool IsMailAvailable()
{
    return !TheShell().FindProgram(QStringLiteral("xdg-email")).isEmpty();
}

QString GetMailFileSeparator()
{
    return QStringLiteral(";");
}

// Success, the user's own cancelling and a failed logon give 0 without a message; other codes are
// shown and returned.
int ReportMapiError(int code)
{
    if (code == SUCCESS_SUCCESS || code == MAPI_USER_ABORT || code == MAPI_E_LOGIN_FAILURE)
        return 0;
    return ShowMailError(code, kMapiTexts);
}

// Works like ReportMapiError with the other table; 0 and 131 are the silent codes.
int ReportSmiError(int code)
{
    if (code == 0 || code == 131)
        return 0;
    return ShowMailError(code, kSmiTexts);
}
