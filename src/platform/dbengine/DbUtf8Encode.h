#pragma once
// The engine's UTF-16 to UTF-8 encode of a text about to be bound, inline so
// that the append's pass over a record's fields encodes without a call per
// text. ASCII goes in blocks; from the first unit beyond it on, the rest goes
// through DbEncodeUtf8Rest.
#include <QString>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>

// The units from k on that the blocks of DbEncodeUtf8 left: ASCII one by one,
// then anything else through Qt's encoder, written from out; answers the end
// of what it wrote. Apart, so that the common way keeps a small frame.
[[gnu::noinline]] char* DbEncodeUtf8Rest(const QString& v, qsizetype k, char* out);

// Writes the UTF-8 of v from out, which has room for three bytes a unit (a
// surrogate pair makes four for two); answers the end of what it wrote.
inline char* DbEncodeUtf8(const QString& v, char* out)
{
    const qsizetype n = v.size();
    qsizetype k = 0;
#if defined(__SSE2__)
    // ASCII eight units at a time; the last units of a text of eight or
    // more as the last eight, over what the blocks wrote already (the same
    // bytes); a text of four to seven as its first four and its last four.
    // No unit goes one by one unless the text has one beyond ASCII.
    const char16_t* const in = reinterpret_cast<const char16_t*>(v.constData());
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const auto ascii = [&](__m128i units) {
        return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, high), zero)) == 0xFFFF;
    };
    if (n >= 8) {
        for (; k + 8 <= n; k += 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
            if (!ascii(units))
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
            out += 8;
        }
        if (k < n && k + 8 > n) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + n - 8));
            if (ascii(units)) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out - (k + 8 - n)), _mm_packus_epi16(units, units));
                out += n - k;
                k = n;
            }
        }
    } else if (n >= 4) {
        // Four units are eight bytes; the upper half of each register is zero
        // and so ASCII.
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
        const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + n - 4));
        if (ascii(first) && ascii(last)) {
            const int head = _mm_cvtsi128_si32(_mm_packus_epi16(first, first));
            const int tail = _mm_cvtsi128_si32(_mm_packus_epi16(last, last));
            std::memcpy(out + n - 4, &tail, 4);
            std::memcpy(out, &head, 4);
            out += n;
            k = n;
        }
    }
#endif
    if (k < n)
        out = DbEncodeUtf8Rest(v, k, out);
    return out;
}
