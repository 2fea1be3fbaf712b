#pragma once
// One mailbox of an address header: a display name and an addr-spec. The
// parser reads the RFC 5322 mailbox forms a user types (addr-spec, or a
// phrase and an addr-spec in angle brackets, with comments and folding
// white space), several separated by commas or semicolons. Groups, obsolete
// routes and anything else are refused, so no text can turn into another
// header or a group that hides the recipients. The writer always quotes or
// encodes the display name.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class MailAddress {
public:
    MailAddress() = default;
    MailAddress(const QString& name, const QString& address) : m_name(name), m_address(address) {}

    // The mailboxes of the text; none when any part is not a mailbox or there
    // is no mailbox at all.
    static std::optional<QList<MailAddress>> ParseList(const QString& text);
    // Exactly one mailbox.
    static std::optional<MailAddress> Parse(const QString& text);

    const QString& Name() const { return m_name; }
    // The addr-spec as it goes on the wire: ASCII, the local part quoted when
    // it must be, the domain in its ASCII form.
    const QString& Address() const { return m_address; }
    QString Domain() const { return m_address.mid(m_address.lastIndexOf(u'@') + 1); }

    // The mailbox as header tokens: the display name (a quoted string, or
    // encoded-words when it is not ASCII), then <address>; the address alone
    // without a name. firstRoom bounds the first encoded-word.
    QList<QByteArray> HeaderTokens(int firstRoom = 75) const;

    bool operator==(const MailAddress&) const = default;

private:
    QString m_name;
    QString m_address;
};
