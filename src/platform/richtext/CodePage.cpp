/*
 * Turns bytes of a Windows code page into UTF-16 text appended to the caller's string. Pure ASCII
 * is copied directly; other text goes through an iconv converter that is opened on first use and
 * kept. When the code page has no converter, 1252 is tried, and Latin-1 after that. The kept
 * converters are shared without a lock, so calls must not overlap between threads.
 */
#include "platform/richtext/CodePage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <map>
#include <memory>
#include <utility>

namespace RichText {

namespace {

struct CharsetCodePage {
    int charset;
    int codePage;
};
constexpr CharsetCodePage kCharsets[] = {
    {0, 1252},   {2, 1252},   {77, 10000}, {128, 932}, {129, 949},  {130, 1361}, {134, 936},
    {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
    {204, 1251}, {222, 874},  {238, 1250}, {254, 437},  {255, 850},
};

// One converter per code page for the run; iconv_t is not copyable.
class Converter {
public:
    explicit Converter(int codePage)
    {
        // iconv knows 10000 by a name of its own; the others follow the pattern 1252 to "CP1252".
        const QByteArray name = codePage == 10000 ? QByteArray("MACINTOSH") : "CP" + QByteArray::number(codePage);
        // Naming the byte order keeps iconv from writing a byte order mark in front of the text.
        m_cd = iconv_open("UTF-16LE", name.constData());
    }
    ~Converter()
    {
        if (Ok())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    void Decode(QByteArrayView bytes, QString& out)
    {
        // The converter is reused, so any shift state left by an earlier text is cleared first.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = static_cast<size_t>(bytes.size());
        std::array<char16_t, 512> buffer;
        while (inLeft > 0) {
            char* outPtr = reinterpret_cast<char*>(buffer.data());
            size_t outLeft = buffer.size() * sizeof(char16_t);
            const size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            const auto produced = static_cast<qsizetype>((buffer.size() * sizeof(char16_t) - outLeft) / sizeof(char16_t));
            out.append(QStringView(buffer.data(), produced));
            // E2BIG only means the buffer is full, and the loop goes on with the remaining input.
            // What was converted before an error is already appended. If 0x81 has no character,
            // the bytes 41 81 42 become A, U+FFFD, B. Each error uses up one byte, so the loop
            // ends.
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
                // A byte without a character (or a sequence cut short): one
                // replacement character, then on after it.
                out.append(QChar::ReplacementCharacter);
                ++in;
                --inLeft;
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
    }

private:
    iconv_t m_cd;
};

// A failed open is kept as well, so an unsupported code page is not tried again for each text. The
// map owns the converter; callers must not delete it.
Converter* ConverterFor(int codePage)
{
    static std::map<int, std::unique_ptr<Converter>> converters;
    auto it = converters.find(codePage);
    if (it == converters.end())
        it = converters.emplace(codePage, std::make_unique<Converter>(codePage)).first;
    return it->second->Ok() ? it->second.get() : nullptr;
}

} // namespace

int CodePageOfCharset(int charset)
{
    for (const CharsetCodePage& entry : kCharsets) {
        if (entry.charset == charset)
            return entry.codePage;
    }
    return 0;
}

void DecodeCodePage(int codePage, QByteArrayView bytes, QString& out)
{
    bool ascii = true;
    for (char c : bytes) {
        // The cast matters where char is signed, since bytes from 0x80 up would otherwise compare
        // as negative.
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        out.append(QLatin1StringView(bytes.data(), bytes.size()));
        return;
    }
    Converter* converter = ConverterFor(codePage);
    if (!converter)
        converter = ConverterFor(1252);
    if (!converter) {
        out.append(QString::fromLatin1(bytes.data(), bytes.size()));
        return;
    }
    converter->Decode(bytes, out);
}

} // namespace RichText
