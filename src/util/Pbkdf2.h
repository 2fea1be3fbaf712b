#pragma once
// PBKDF2 with HMAC (RFC 8018), on Qt Core's hashes: the key a password and
// salt derive in the given number of iterations, bytes long.
#include <QByteArray>
#include <QCryptographicHash>

QByteArray DerivePbkdf2(QCryptographicHash::Algorithm algorithm, const QByteArray& password, const QByteArray& salt,
                        int iterations, qsizetype bytes);
