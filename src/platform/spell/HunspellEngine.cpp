/*
 * Spell-checks through one Hunspell object, which takes and returns bytes where callers use
 * QString. Load replaces that object and settles m_encoding and m_utf8, and Encode and Decode read
 * both on every call. Words on their way in go through Encode; suggestions come back through
 * Decode. With no dictionary loaded, words count as correct, Suggest returns an empty list and
 * AddWord does nothing.
 */
#include "platform/spell/HunspellEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

namespace {

// SET names of Hunspell's that the converters know by another name.
struct EncodingAlias { const char* hunspell; const char* converter; };
constexpr EncodingAlias kEncodingAliases[] = {
    {"MICROSOFT-CP1251", "windows-1251"},
};

QByteArray ConverterName(const std::string& set)
{
    // Upper case makes the later comparisons work whatever the SET line's spelling: "utf-8" meets
    // Load's test for "UTF-8", and "microsoft-cp1251" finds its alias and returns "windows-1251".
    QByteArray name = QByteArray::fromStdString(set).trimmed().toUpper();
    for (const EncodingAlias& alias : kEncodingAliases)
        if (name == alias.hunspell)
            return alias.converter;
    return name;
}

} // namespace

// Defined here because the header only forward-declares Hunspell, and unique_ptr needs the
// complete type to delete it.
HunspellEngine::HunspellEngine() = default;
HunspellEngine::~HunspellEngine() = default;

QString HunspellEngine::SystemDictionaryDir()
{
    return QStringLiteral("/usr/share/hunspell");
}

bool HunspellEngine::Load(const QString& basePath)
{
    // Dropped before the checks, so a failed Load leaves the engine unloaded instead of on the
    // previous dictionary. Words given to AddWord go with the old object and must be added again
    // after a reload.
    m_hunspell.reset();
    QString aff = basePath + QStringLiteral(".aff");
    QString dic = basePath + QStringLiteral(".dic");
    if (!QFileInfo(aff).isReadable() || !QFileInfo(dic).isReadable())
        return false;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    m_encoding = ConverterName(m_hunspell->get_dict_encoding());
    m_utf8 = m_encoding.isEmpty() || m_encoding == "UTF-8";
    // A SET the converters do not know is read as Latin-1, byte for byte.
    if (!m_utf8 && !QStringEncoder(m_encoding.constData()).isValid())
        m_encoding = "ISO-8859-1";
    return true;
}

std::optional<std::string> HunspellEngine::Encode(const QString& word) const
{
    if (m_utf8)
        return word.toStdString();
    QStringEncoder encoder(m_encoding.constData());
    QByteArray bytes = encoder.encode(word);
    // Without this test a replacement character would be spell-checked in place of the real one. A
    // Cyrillic word against an ISO-8859-1 dictionary ends here as nullopt.
    if (encoder.hasError())
        return std::nullopt;
    return bytes.toStdString();
}

QString HunspellEngine::Decode(const std::string& bytes) const
{
    if (m_utf8)
        return QString::fromStdString(bytes);
    QStringDecoder decoder(m_encoding.constData());
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

bool HunspellEngine::IsCorrect(const QString& word)
{
    if (!m_hunspell)
        return true;
    std::optional<std::string> encoded = Encode(word);
    return !encoded || m_hunspell->spell(*encoded);
}

QStringList HunspellEngine::Suggest(const QString& word)
{
    QStringList out;
    std::optional<std::string> encoded = Encode(word);
    if (!m_hunspell || !encoded)
        return out;
    for (const std::string& s : m_hunspell->suggest(*encoded))
        out.append(Decode(s));
    return out;
}

void HunspellEngine::AddWord(const QString& word)
{
    std::optional<std::string> encoded = Encode(word);
    if (m_hunspell && encoded)
        m_hunspell->add(*encoded);
}
