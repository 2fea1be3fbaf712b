#pragma once
// The spelling service of the run: the dictionary (loaded once), the list of
// words ignored or changed in this run, and the user's own words, which are
// kept in a file and stay in it from check to check and run to run.
//
// Settings, in the private INI file's [Spelling] section:
//   FileName   the main dictionary chosen by the user (a Hunspell .dic file;
//              the .aff beside it); when missing, the default dictionary
//              en_US in the shared applications directory, the program
//              directory, then the system's Hunspell directory
//   UserWords  the file of the user's words (default userwords.txt in the
//              configuration directory)
#include "framework/spell/SpellDialogRunner.h"
#include "platform/spell/SpellEngine.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class SpellSession;
class SpellSource;

// One service a run, never replaced: tests reset it (Unload, ResetHistory).
class SpellService {
public:
    static SpellService& Instance();

    bool LoadDictionaries();
    // Forgets the dictionary, so that the next check loads it again.
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    // A word the check passes: in the dictionary, the user's, or ignored.
    bool IsKnown(const QString& word);
    QStringList Suggest(const QString& word);
    // The replacement chosen with Change All for this word, as typed.
    std::optional<QString> ChangeFor(const QString& word) const;

    void IgnoreAll(const QString& word);
    void ChangeAll(const QString& word, const QString& replacement);
    // Adds to the user's words, as the word stands (its case kept).
    void AddUserWord(const QString& word);
    void ResetHistory();
    bool IsHistoryChanged() const { return m_historyChanged; }

private:
    SpellService();
    std::unique_ptr<SpellEngine> m_engine;
    bool m_loaded = false;
    bool m_historyChanged = false;
    QSet<QString> m_ignored;                  // in lower case
    QHash<QString, QString> m_changes;        // lower case -> replacement as typed
};

bool SpellCheck(SpellSource& source);
bool LoadSpellDictionaries();
// The dictionary to load, without its extension; empty when none is found.
QString GetSpellDictPath();
// The configured dictionary file when it exists, else empty.
QString GetSpellSection();
void ResetSpellHistory();
