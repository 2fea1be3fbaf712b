/*
 * Runs a spelling check over a text holder and keeps what one check leaves for the next.
 * SpellCheck loads the dictionary on first need, builds a session over the first block of text,
 * and brings up the dialog only when the session stops at an unknown word. The session asks the
 * service about the words it meets and writes the user's decisions back into it, so ignored and
 * changed words outlive the session. They last until ResetHistory, while added words also go to a
 * file.
 */
#include "framework/spell/SpellService.h"

#include "framework/spell/SpellDlg.h"
#include "framework/spell/SpellSession.h"
#include "framework/spell/SpellSource.h"
#include "framework/base/WaitCursor.h"
#include "platform/spell/HunspellEngine.h"
#include "platform/spell/UserWordList.h"
#include "util/Directories.h"
#include "util/MessageBox.h"
#include "util/Profile.h"
#include "util/StringUtil.h"

#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("Spelling");
const QString kDefaultDictionary = QStringLiteral("en_US");
const QString kDictionaryExtension = QStringLiteral(".dic");

constexpr unsigned kNoDictionary = 14076;
constexpr unsigned kNothingToCheck = 14079;

class BuiltInSpellDialog final : public SpellDialogRunner {
public:
    bool RunSpellDialog(SpellSession& session) override { return RunBuiltInSpellDialog(session); }
};

// Drops only the last suffix of the file name and keeps the directory as written: "/d/en.med.dic"
// gives "/d/en.med". Dots in directory names are left alone.
QString WithoutExtension(const QString& path)
{
    QFileInfo info(path);
    QString dir = path.left(path.size() - info.fileName().size());
    return dir + info.completeBaseName();
}

QString UserWordsPath()
{
    return GetIniString(kSection, QStringLiteral("UserWords"), GetConfigDir() + QStringLiteral("userwords.txt"));
}

QString InDir(QString dir, const QString& file)
{
    // Without this test an empty directory would turn into "/" plus the file, a path in the root.
    if (dir.isEmpty())
        return QString();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir + file;
}

} // namespace

template <>
SpellDialogRunner& Seam<SpellDialogRunner>::Default()
{
    static BuiltInSpellDialog dialog;
    return dialog;
}

SpellService& SpellService::Instance()
{
    static SpellService service;
    return service;
}

SpellService::SpellService() : m_engine(std::make_unique<HunspellEngine>()) {}

bool SpellService::LoadDictionaries()
{
    // Only a successful load sets the flag, so after a failure the next check searches, and warns,
    // again.
    if (m_loaded)
        return true;
    QString path = GetSpellDictPath();
    if (path.isEmpty() || !m_engine->Load(path)) {
        WarningBox(kNoDictionary);
        return false;
    }
    // The user's words live in the engine beside the dictionary, so they have to be added again
    // after every load, because Unload discards the engine that held them.
    for (const QString& word : UserWordList(UserWordsPath()).Load())
        m_engine->AddWord(word);
    m_loaded = true;
    return true;
}

void SpellService::Unload()
{
    m_engine = std::make_unique<HunspellEngine>();
    m_loaded = false;
}

// Ignored words match in any case: ignoring "Foo" also passes "FOO". The engine gets the word with
// its case kept.
bool SpellService::IsKnown(const QString& word)
{
    return m_ignored.contains(word.toLower()) || m_engine->IsCorrect(word);
}

QStringList SpellService::Suggest(const QString& word)
{
    return m_engine->Suggest(word);
}

// The key is in lower case but the replacement is not adapted: a change of "teh" to "the" also
// turns "Teh" into "the".
std::optional<QString> SpellService::ChangeFor(const QString& word) const
{
    auto it = m_changes.constFind(word.toLower());
    if (it == m_changes.constEnd())
        return std::nullopt;
    return *it;
}

void SpellService::IgnoreAll(const QString& word)
{
    m_ignored.insert(word.toLower());
    m_historyChanged = true;
}

void SpellService::ChangeAll(const QString& word, const QString& replacement)
{
    m_changes.insert(word.toLower(), replacement);
    m_historyChanged = true;
}

// The engine makes the word known at once, the file keeps it for later loads. The history flag
// stays as it is, since ResetHistory does not take the word back.
void SpellService::AddUserWord(const QString& word)
{
    m_engine->AddWord(word);
    UserWordList(UserWordsPath()).Add(word);
}

void SpellService::ResetHistory()
{
    m_ignored.clear();
    m_changes.clear();
    m_historyChanged = false;
}

QString GetSpellSection()
{
    QString file = GetIniString(kSection, QStringLiteral("FileName"));
    if (file.isEmpty())
        return QString();
    QString path = WithoutExtension(file) + kDictionaryExtension;
    return QFileInfo::exists(path) ? path : QString();
}

QString GetSpellDictPath()
{
    QString found = GetSpellSection();
    if (found.isEmpty()) {
        const QString file = kDefaultDictionary + kDictionaryExtension;
        // The first directory that holds the file wins, so the order of this list is the order of
        // preference.
        for (const QString& dir : {GetSharedAppsDir(), GetProgramDir(), HunspellEngine::SystemDictionaryDir()}) {
            QString candidate = InDir(dir, file);
            if (!candidate.isEmpty() && QFileInfo::exists(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    return found.isEmpty() ? QString() : WithoutExtension(found);
}

bool LoadSpellDictionaries()
{
    return SpellService::Instance().LoadDictionaries();
}

void ResetSpellHistory()
{
    SpellService::Instance().ResetHistory();
}

bool SpellCheck(SpellSource& source)
{
    // Only the copy is trimmed, to find out whether there is anything but blanks. The session gets
    // the text untouched, so its positions fit the block the source handed out.
    QString text = source.GetText();
    QString trimmed = text;
    TrimString(trimmed);
    if (trimmed.isEmpty()) {
        WarningBox(kNothingToCheck);
        return true;
    }
    SpellService& service = SpellService::Instance();
    {
        // The inner block ends the wait cursor before the dialog can open.
        WaitCursor wait;
        if (!service.LoadDictionaries())
            return false;
    }
    SpellSession session(source, service, text);
    if (session.Start() == SpellSession::Outcome::Complete)
        return true;
    bool ok = Seam<SpellDialogRunner>::Get().RunSpellDialog(session);
    source.RestoreSel();
    return ok;
}
