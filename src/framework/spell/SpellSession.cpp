/*
 * Walks a text word by word and stops at each word the service does not know. FindUnknownWord is
 * the engine of it: Start and the commands that move on record their decision first, then call it
 * to go on from the stored position. The position counts within the current block, while selecting
 * and replacing are done by the source in its own text. A command acts on the word found last, so
 * it needs a preceding Found.
 */
#include "framework/spell/SpellSession.h"

#include "framework/spell/SpellService.h"
#include "framework/spell/SpellSource.h"
#include "framework/base/WaitCursor.h"
#include "platform/spell/SpellWords.h"
#include "util/AppIdentity.h"
#include "util/MessageBox.h"
#include "util/ResString.h"

namespace {
constexpr unsigned kCheckComplete = 14080;
constexpr unsigned kAskReset = 14078;
constexpr unsigned kDelete = 14081, kDeleteAll = 14082, kChange = 14083, kChangeAll = 14084;
}

SpellSession::SpellSession(SpellSource& source, SpellService& service, QString firstBlock)
    : m_source(source), m_service(service), m_block(std::move(firstBlock))
{
}

SpellSession::Outcome SpellSession::Start()
{
    m_position = 0;
    return FindUnknownWord();
}

QString SpellSession::InitialChangeTo() const
{
    return m_suggestions.isEmpty() ? m_word : m_suggestions.first();
}

void SpellSession::Select(const QString& word)
{
    // The first selection searches from the start of the text, the later ones from the selection
    // on, so the source follows the session forward.
    m_source.SelectWord(word, true, true, !m_selectedOnce);
    m_selectedOnce = true;
}

void SpellSession::ReplaceWord(const QString& text)
{
    m_source.ReplaceSel(text);
    // Set for replacements made by an earlier Change All too, not just for those the user confirms
    // in this session.
    m_changed = true;
}

SpellSession::Outcome SpellSession::FindUnknownWord()
{
    WaitCursor wait;
    for (;;) {
        std::optional<SpellWordSpan> span = NextSpellWord(m_block, m_position);
        if (!span) {
            m_block = m_source.GetNextText();
            m_position = 0;
            // An empty block is the only sign of the end, so a source must not return one while
            // text is left.
            if (m_block.isEmpty()) {
                m_word.clear();
                m_suggestions.clear();
                WarningBox(kCheckComplete);
                return Outcome::Complete;
            }
            continue;
        }
        QString word = m_block.mid(span->position, span->length);
        // Moved past the word before any decision, so the next call resumes behind it: a word at 4
        // of length 3 leaves 7. The block itself is never edited, so a replacement of another
        // length does not shift the positions, and the inserted text is not checked.
        m_position = span->position + span->length;
        if (m_service.IsKnown(word))
            continue;
        // Asked after IsKnown, so a word that is both ignored and listed for change passes
        // unchanged.
        if (std::optional<QString> replacement = m_service.ChangeFor(word)) {
            Select(word);
            ReplaceWord(*replacement);
            continue;
        }
        m_word = word;
        m_suggestions = m_service.Suggest(word);
        Select(word);
        return Outcome::Found;
    }
}

SpellSession::Outcome SpellSession::Ignore()
{
    return FindUnknownWord();
}

SpellSession::Outcome SpellSession::IgnoreAll()
{
    m_service.IgnoreAll(m_word);
    return FindUnknownWord();
}

SpellSession::Outcome SpellSession::Change(const QString& changeTo)
{
    ReplaceWord(changeTo);
    return FindUnknownWord();
}

SpellSession::Outcome SpellSession::ChangeAll(const QString& changeTo)
{
    // This occurrence is replaced here because the position is already behind it; the service's
    // entry only serves the occurrences still to come.
    ReplaceWord(changeTo);
    m_service.ChangeAll(m_word, changeTo);
    return FindUnknownWord();
}

SpellSession::Outcome SpellSession::Add()
{
    m_service.AddUserWord(m_word);
    return FindUnknownWord();
}

bool SpellSession::Reset()
{
    int answer = ShowMessageBox(MB_YESNO | MB_ICONQUESTION, AppIdentity::Title(), LoadResString(kAskReset));
    if (answer != IDYES)
        return false;
    // The position stays where it is: words already passed are not visited again, only later ones
    // are affected.
    m_service.ResetHistory();
    return true;
}

bool SpellSession::CanReset() const
{
    return m_service.IsHistoryChanged();
}

QString SpellSession::ChangeButtonText(const QString& changeTo)
{
    return LoadResString(changeTo.isEmpty() ? kDelete : kChange);
}

QString SpellSession::ChangeAllButtonText(const QString& changeTo)
{
    return LoadResString(changeTo.isEmpty() ? kDeleteAll : kChangeAll);
}
