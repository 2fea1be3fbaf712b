#pragma once
// The phone book served to fax software over the inter-application
// transport: the client pokes search commands and requests the fields of one
// contact after another. Every conversation has a session of its own (its
// own open phone book, current record, index and base), so two clients
// searching at once never move each other's cursor. The phone book served
// is the folder last used in the Phone Book ([Phone Book] LastFolder),
// opened by the first item that needs it.
//
// The server's request and poke tables hand their items here by the
// conversation that sent them; a conversation's end forgets its session.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class ContactVol;

class FaxPhoneBookService {
public:
    FaxPhoneBookService();
    ~FaxPhoneBookService();
    FaxPhoneBookService(const FaxPhoneBookService&) = delete;
    FaxPhoneBookService& operator=(const FaxPhoneBookService&) = delete;

    // The answer to a request item (names without regard to case); none
    // answers the client negatively.
    std::optional<QByteArray> AnswerRequest(std::uint64_t conversation, const QString& item);
    // A poke (the value up to its first carriage return); false answers the
    // client negatively.
    bool HandlePoke(std::uint64_t conversation, const QString& item, const QString& value);
    // The conversation ended: its phone book is closed.
    void ForgetClient(std::uint64_t conversation);
    // Every session ends (the main window closes).
    void EndAllSessions();
    bool HasSession(std::uint64_t conversation) const;

private:
    struct Session;
    Session* OpenSession(std::uint64_t conversation);

    std::map<std::uint64_t, std::unique_ptr<Session>> m_sessions;
};
