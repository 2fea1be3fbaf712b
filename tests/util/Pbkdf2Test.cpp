// PBKDF2 with HMAC: the published vector, and the same keys as Qt Network's
// digestor (which the program no longer links) for a table of shapes: keys
// shorter than, as long as and longer than one hash, one and many
// iterations, empty passwords and salts. A stored password's hash must go
// on matching.
#include "util/Pbkdf2.h"

#include <QPasswordDigestor>

#include <gtest/gtest.h>

TEST(Pbkdf2Test, TheRfc6070VectorAndQtsDigestorAgree)
{
    EXPECT_EQ(DerivePbkdf2(QCryptographicHash::Sha1, "password", "salt", 1, 20).toHex(),
              QByteArray("0c60c80f961f0e71f3a9b524af6012062fe037a6"));
    const struct {
        QCryptographicHash::Algorithm algorithm;
        const char* password;
        const char* salt;
        int iterations;
        qsizetype bytes;
    } cases[] = {
        {QCryptographicHash::Sha1, "password", "salt", 2, 20},
        {QCryptographicHash::Sha1, "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25},
        {QCryptographicHash::Sha256, "SECRET", "0123456789abcdef", 1, 1},
        {QCryptographicHash::Sha256, "SECRET", "0123456789abcdef", 1000, 32},
        {QCryptographicHash::Sha256, "SECRET", "0123456789abcdef", 3, 33},
        {QCryptographicHash::Sha256, "", "salt", 5, 64},
        {QCryptographicHash::Sha256, "P\xC3\x84SS", "", 7, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.password) + " " + std::to_string(c.iterations) + " " + std::to_string(c.bytes));
        const QByteArray ours = DerivePbkdf2(c.algorithm, c.password, c.salt, c.iterations, c.bytes);
        EXPECT_EQ(ours.size(), c.bytes);
        EXPECT_EQ(ours.toHex(),
                  QPasswordDigestor::deriveKeyPbkdf2(c.algorithm, c.password, c.salt, c.iterations, quint64(c.bytes)).toHex());
    }
    EXPECT_TRUE(DerivePbkdf2(QCryptographicHash::Sha256, "x", "y", 0, 32).isEmpty());
}
