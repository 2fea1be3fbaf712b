#include "platform/spell/HunspellEngine.h"

#include <QFile>
#include <QFileInfo>

#include <hunspell/hunspell.hxx>

HunspellEngine::HunspellEngine() = default;
HunspellEngine::~HunspellEngine() = default;

QString HunspellEngine::SystemDictionaryDir()
{
    return QStringLiteral("/usr/share/hunspell");
}

bool HunspellEngine::Load(const QString& basePath)
{
    m_hunspell.reset();
    QString aff = basePath + QStringLiteral(".aff");
    QString dic = basePath + QStringLiteral(".dic");
    if (!QFileInfo(aff).isReadable() || !QFileInfo(dic).isReadable())
        return false;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    QString encoding = QString::fromStdString(m_hunspell->get_dict_encoding()).toUpper();
    m_utf8 = encoding.isEmpty() || encoding == QLatin1String("UTF-8");
    return true;
}

std::optional<std::string> HunspellEngine::Encode(const QString& word) const
{
    if (m_utf8)
        return word.toStdString();
    // The 8-bit dictionaries of Debian's packages are Latin-1 and its kin.
    for (QChar c : word)
        if (c.unicode() > 0xFF)
            return std::nullopt;
    return word.toLatin1().toStdString();
}

QString HunspellEngine::Decode(const std::string& bytes) const
{
    return m_utf8 ? QString::fromStdString(bytes) : QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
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
