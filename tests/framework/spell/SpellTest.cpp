// The spelling check on the fixture dictionary, through a text holder that
// records what the check does to it, and the Spelling dialog offscreen.
#include "framework/base/ControlId.h"
#include "framework/base/NotifyCodes.h"
#include "framework/spell/SpellDlg.h"
#include "framework/spell/SpellService.h"
#include "framework/spell/SpellSession.h"
#include "framework/spell/SpellSource.h"
#include "support/FakeProfile.h"
#include "support/RecordingMessageBoxes.h"
#include "util/Profile.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The fixtures: $TESSARY_TEST_DATA, else tests/data beside this file.
QString TestDataDir()
{
    // An unset variable and one set to nothing read alike here, so both lead to the folder beside
    // this source. That fallback is taken from __FILE__, fixed when the test is compiled, so it
    // needs the source tree to be still in place.
    QString dir = qEnvironmentVariable("TESSARY_TEST_DATA");
    return dir.isEmpty() ? QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data") : dir;
}

// A document of blocks joined by line ends; selections are found in it as
// an edit control would find them.
class FakeSource final : public SpellSource {
public:
    // The join reads m_blocks, not the parameter, which has been moved from by then. From here on
    // there are two copies: m_blocks is what the check reads and never changes, document is what
    // its replacements edit.
    explicit FakeSource(QStringList blocks) : m_blocks(std::move(blocks)) { document = m_blocks.join(u'\n'); }

    void ReplaceSel(const QString& text) override
    {
        // The new text becomes the selection, so the next search that goes on from it starts
        // behind the replacement. In "Teh fox is teh dog", replacing the first word leaves the
        // selection at 0 with length 3, and the search from 3 finds "teh" at 11.
        document.replace(m_selStart, m_selLength, text);
        m_selLength = text.size();
    }
    // The unnamed argument is ignored, so a word is also found inside a longer one; the texts of
    // the tests must not depend on that difference. A search without a hit leaves the selection
    // where it was.
    void SelectWord(const QString& word, bool, bool bMatchCase, bool bFromStart) override
    {
        qsizetype from = bFromStart ? 0 : m_selStart + m_selLength;
        qsizetype at = document.indexOf(word, from, bMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
        if (at >= 0) {
            m_selStart = at;
            m_selLength = word.size();
        }
    }
    // Reading starts over at each call, and a source without blocks gives an empty text.
    // GetNextText then hands out the second block onwards and a null string after the last one.
    QString GetText() override { m_next = 1; return m_blocks.value(0); }
    QString GetNextText() override { return m_next < m_blocks.size() ? m_blocks[m_next++] : QString(); }
    // The selection itself is not put back, only the calls are counted; the tests expect one for a
    // completed check and one for a cancelled one.
    void RestoreSel() override { ++restored; }

    QString document;
    int restored = 0;

private:
    QStringList m_blocks;
    qsizetype m_next = 1;
    qsizetype m_selStart = 0;
    qsizetype m_selLength = 0;
};

// Plays the user's part: one command per unknown word.
class ScriptedDialog final : public SpellDialogRunner {
public:
    using Command = std::function<SpellSession::Outcome(SpellSession&)>;
    ScriptedDialog() : m_scope(*this) {}

    // The word is noted before its command runs, because the command moves the session on to the
    // next one. When the commands run out, the word it stopped at is noted too and the dialog
    // counts as cancelled, so a script without commands cancels at the first unknown word.
    bool RunSpellDialog(SpellSession& session) override
    {
        for (const Command& command : commands) {
            seen.append(session.UnknownWord());
            if (command(session) == SpellSession::Outcome::Complete)
                return true;
        }
        seen.append(session.UnknownWord());
        return false;   // the user cancelled
    }

    QList<Command> commands;
    QStringList seen;

private:
    // Declared last and so destroyed first: the seam lets go of this runner while commands and
    // seen still exist.
    SeamScope<SpellDialogRunner> m_scope;
};

class SpellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both paths are in the profile before the service is unloaded, so the load that follows
        // in the test finds these and not those of an earlier test. The history needs its own
        // reset, since it outlives a single session.
        WriteIniString(QStringLiteral("Spelling"), QStringLiteral("FileName"), Fixture());
        WriteIniString(QStringLiteral("Spelling"), QStringLiteral("UserWords"), WordsFile());
        SpellService::Instance().Unload();
        ResetSpellHistory();
    }
    // Runs before the fixture's members are destroyed, so the service is unloaded while the
    // temporary folder with the words file is still there.
    void TearDown() override { SpellService::Instance().Unload(); }

    static QString Fixture() { return TestDataDir() + QStringLiteral("/spell/test.dic"); }
    QString WordsFile() const { return dir.path() + QStringLiteral("/words.txt"); }

    FakeProfile profile;
    RecordingMessageBoxes boxes;
    QTemporaryDir dir;
};

} // namespace

// A dialog that ran would have noted at least one word, so the empty list proves that it was never
// opened.
TEST_F(SpellTest, CorrectTextCompletesWithoutTheDialog)
{
    ScriptedDialog dialog;
    FakeSource source({QStringLiteral("The quick brown fox"), QStringLiteral("jumps over the lazy dog.")});
    EXPECT_TRUE(SpellCheck(source));
    EXPECT_TRUE(dialog.seen.isEmpty());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("The spelling check is complete."));
}

// A text of blanks, a tab and a line end still answers true, like a completed check; only the
// message differs.
TEST_F(SpellTest, NothingToCheck)
{
    FakeSource source({QStringLiteral(" \t\r\n")});
    EXPECT_TRUE(SpellCheck(source));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("There is nothing to spell check."));
}

TEST_F(SpellTest, ChangeAllReplacesLaterOccurrencesAsTyped)
{
    ScriptedDialog dialog;
    // The replacement is used exactly as typed for each spelling of the word: "teh" and "TEH" both
    // become "The", in the second block as well as in the first.
    dialog.commands = {[](SpellSession& s) { return s.ChangeAll(QStringLiteral("The")); }};
    FakeSource source({QStringLiteral("Teh fox is teh dog"), QStringLiteral("TEH word teh")});
    EXPECT_TRUE(SpellCheck(source));
    EXPECT_EQ(dialog.seen, QStringList {"Teh"});   // the others were replaced without stopping
    EXPECT_EQ(source.document, QStringLiteral("The fox is The dog\nThe word The"));
    EXPECT_EQ(source.restored, 1);
}

TEST_F(SpellTest, IgnoreAllPassesTheWordInAnyCase)
{
    ScriptedDialog dialog;
    dialog.commands = {[](SpellSession& s) { return s.IgnoreAll(); }};
    FakeSource source({QStringLiteral("Quikc fox quikc dog")});
    EXPECT_TRUE(SpellCheck(source));
    // One stop at "Quikc" is enough for the later "quikc" to pass, and neither is changed in the
    // document.
    EXPECT_EQ(dialog.seen, QStringList {"Quikc"});
    EXPECT_EQ(source.document, QStringLiteral("Quikc fox quikc dog"));
}

TEST_F(SpellTest, AddedWordsKeepTheirCaseAndOutliveTheCheckAndTheRun)
{
    ScriptedDialog dialog;
    dialog.commands = {[](SpellSession& s) { return s.Add(); }};
    FakeSource first({QStringLiteral("the iPhone test")});
    EXPECT_TRUE(SpellCheck(first));
    EXPECT_EQ(dialog.seen, QStringList {"iPhone"});

    // The next check of the run, then the next run, know the word.
    dialog.seen.clear();
    FakeSource second({QStringLiteral("iPhone test")});
    EXPECT_TRUE(SpellCheck(second));
    EXPECT_TRUE(dialog.seen.isEmpty());
    // Unloading plays the end of the run: after it the word can only come from the words file.
    SpellService::Instance().Unload();
    FakeSource third({QStringLiteral("iPhone test")});
    EXPECT_TRUE(SpellCheck(third));
    EXPECT_TRUE(dialog.seen.isEmpty());

    QFile file(WordsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One word to a line, in the case it was typed, with a line end after the last.
    EXPECT_EQ(file.readAll(), QByteArray("iPhone\n"));
}

TEST_F(SpellTest, CancelledDialogAnswersFalse)
{
    // With no commands the runner answers false at "quikc", and the selection must be restored all
    // the same.
    ScriptedDialog dialog;
    FakeSource source({QStringLiteral("quikc")});
    EXPECT_FALSE(SpellCheck(source));
    EXPECT_EQ(source.restored, 1);
}

TEST_F(SpellTest, ResetForgetsTheHistoryWhenTheUserAgrees)
{
    ScriptedDialog dialog;
    dialog.commands = {[](SpellSession& s) { return s.IgnoreAll(); }};
    FakeSource source({QStringLiteral("quikc")});
    SpellCheck(source);
    // A new session sees the word ignored by the check above, because the history is not kept in
    // the session. Its own text plays no part here.
    SpellSession session(source, SpellService::Instance(), QStringLiteral("x"));
    EXPECT_TRUE(session.CanReset());
    // No leaves the list as it was, so CanReset stays true; only the Yes below empties it.
    boxes.answers = {IDNO};
    EXPECT_FALSE(session.Reset());
    EXPECT_TRUE(session.CanReset());
    boxes.answers = {IDYES};
    EXPECT_TRUE(session.Reset());
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Delete the current list of ignored/changed words?"));
    EXPECT_FALSE(session.CanReset());
}

TEST_F(SpellTest, DictionaryLookup)
{
    EXPECT_EQ(GetSpellSection(), Fixture());
    // The path is the file name without its last four characters, ".dic".
    EXPECT_EQ(GetSpellDictPath(), Fixture().chopped(4));
    // A configured file that does not exist counts as no section at all.
    WriteIniString(QStringLiteral("Spelling"), QStringLiteral("FileName"), QStringLiteral("/nonexistent/xx.dic"));
    EXPECT_TRUE(GetSpellSection().isEmpty());
    // Falls back to the default dictionary, here the system's.
    if (QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic"))) {
        EXPECT_TRUE(GetSpellDictPath().endsWith(QStringLiteral("/en_US")));
    }
}

TEST_F(SpellTest, DialogButtonsFollowTheChangeToText)
{
    FakeSource source({QStringLiteral("the quikc fox")});
    // This test builds its session itself instead of calling SpellCheck, and SetUp has unloaded
    // the service, so the dictionaries must be loaded here.
    ASSERT_TRUE(LoadSpellDictionaries());
    SpellSession session(source, SpellService::Instance(), source.GetText());
    // The dialog is made on a session that already stands at an unknown word, "quikc"; its first
    // suggestion is what the combo box shows below.
    ASSERT_EQ(session.Start(), SpellSession::Outcome::Found);
    SpellDlg dialog(nullptr, session);
    dialog.Create();
    auto* combo = FindControlAs<QComboBox>(&dialog, kIdSpellChangeTo);
    auto* change = FindControlAs<QPushButton>(&dialog, kIdSpellChange);
    auto* add = FindControlAs<QPushButton>(&dialog, kIdSpellAdd);
    auto* cancel = FindControlAs<QPushButton>(&dialog, IDCANCEL);
    ASSERT_TRUE(combo && change && add && cancel);
    EXPECT_EQ(combo->currentText(), QStringLiteral("quick"));
    EXPECT_EQ(change->text(), QStringLiteral("&Change"));

    combo->setEditText(QString());
    // The edit notification is sent by hand after the text is set. An empty text turns Change into
    // Delete and greys Add, since there is no word to add.
    dialog.OnCommand({kIdSpellChangeTo, kNotifyComboEditChange, combo});
    EXPECT_EQ(change->text(), QStringLiteral("&Delete"));
    EXPECT_FALSE(add->isEnabled());

    combo->setEditText(QStringLiteral("quick"));
    dialog.OnCommand({kIdSpellChangeTo, kNotifyComboEditChange, combo});
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    // The only unknown word is replaced, so the check runs to its end and the dialog closes itself
    // with result 1.
    dialog.OnCommand({kIdSpellChangeAll, kNotifyClicked, nullptr});
    EXPECT_EQ(source.document, QStringLiteral("the quick fox"));
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("The spelling check is complete."));
}
