/*
 * Computes HMAC blocks and joins them until the key is long enough; iterations or bytes below 1
 * give an empty key.
 */
#include "util/Pbkdf2.h"

#include <QMessageAuthenticationCode>
#include <QtEndian>

QByteArray DerivePbkdf2(QCryptographicHash::Algorithm algorithm, const QByteArray& password, const QByteArray& salt,
                        int iterations, qsizetype bytes)
{
    if (iterations < 1 || bytes < 1)
        return QByteArray();
    QMessageAuthenticationCode mac(algorithm, password);
    QByteArray key;
    key.reserve(bytes);
    // Block i (from 1) is U1 ^ U2 ^ ... ^ Uc, U1 = HMAC(salt || i), Uj = HMAC(Uj-1).
    for (quint32 block = 1; key.size() < bytes; ++block) {
        char index[4];
        qToBigEndian(block, index);
        // reset drops the message but keeps the password as key.
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int j = 1; j < iterations; ++j) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = static_cast<char>(t[k] ^ u[k]);
        }
        // Only the last block is cut: 48 bytes with SHA-256 take 32, then 16.
        key += t.left(bytes - key.size());
    }
    return key;
}
