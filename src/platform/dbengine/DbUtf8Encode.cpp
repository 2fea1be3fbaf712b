/*
 * Writes what is left of a UTF-16 text as UTF-8 in three stages, each resuming at the unit where
 * the last one stopped: blocks of eight ASCII units, single ASCII units, then Qt's encoder for the
 * remainder.
 */
#include "platform/dbengine/DbUtf8Encode.h"

#include <QStringEncoder>
#include <QStringView>

char* DbEncodeUtf8Rest(const QString& v, qsizetype k, char* out)
{
    const char16_t* const in = reinterpret_cast<const char16_t*>(v.constData());
    const qsizetype n = v.size();
    for (; k + 8 <= n; k += 8) {
        char16_t any = 0;
        for (int j = 0; j < 8; ++j)
            any |= in[k + j];
        // One comparison tests the whole block, since a unit of 0x80 or more leaves the combined
        // value at 0x80 or more.
        if (any >= 0x80)
            break;
        for (int j = 0; j < 8; ++j)
            out[j] = static_cast<char>(in[k + j]);
        out += 8;
    }
    while (k < n && in[k] < 0x80)
        *out++ = static_cast<char>(in[k++]);
    if (k < n) {
        QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        out = encoder.appendToBuffer(out, QStringView(v).sliced(k));
    }
    return out;
}
