// Hunspell on the fixture dictionary, the word splitter and the user's words.
#include "platform/spell/HunspellEngine.h"
#include "platform/spell/SpellWords.h"
#include "platform/spell/UserWordList.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// $TESSARY_TEST_DATA, else tests/data above this file.
QString FixtureBase()
{
    QString dir = qEnvironmentVariable("TESSARY_TEST_DATA");
    if (dir.isEmpty())
        dir = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../data");
    return dir + QStringLiteral("/spell/test");
}

QStringList Words(const QString& text)
{
    QStringList words;
    qsizetype at = 0;
    while (std::optional<SpellWordSpan> w = NextSpellWord(text, at)) {
        words.append(text.mid(w->position, w->length));
        at = w->position + w->length;
    }
    return words;
}

} // namespace

TEST(HunspellEngine, ChecksAndSuggestsOnTheFixture)
{
    HunspellEngine engine;
    ASSERT_TRUE(engine.Load(FixtureBase()));
    EXPECT_TRUE(engine.IsCorrect(QStringLiteral("quick")));
    EXPECT_TRUE(engine.IsCorrect(QStringLiteral("Quick")));   // capitalised at a sentence start
    EXPECT_TRUE(engine.IsCorrect(QStringLiteral("café")));
    EXPECT_FALSE(engine.IsCorrect(QStringLiteral("quikc")));
    EXPECT_TRUE(engine.Suggest(QStringLiteral("quikc")).contains(QStringLiteral("quick")));
    engine.AddWord(QStringLiteral("Tessary"));
    EXPECT_TRUE(engine.IsCorrect(QStringLiteral("Tessary")));
}

TEST(HunspellEngine, MissingDictionaryDoesNotLoad)
{
    HunspellEngine engine;
    EXPECT_FALSE(engine.Load(QStringLiteral("/nonexistent/en_US")));
    EXPECT_FALSE(engine.IsLoaded());
}

TEST(SpellWords, SplitsWordsAndSkipsNumbers)
{
    EXPECT_EQ(Words(QStringLiteral("Don't stop: MP3 2nd 'quoted' café\tend.")),
              (QStringList {"Don't", "stop", "quoted", QStringLiteral("café"), "end"}));
    EXPECT_TRUE(Words(QStringLiteral(" 123 -- ")).isEmpty());
}

TEST(UserWordList, WordsPersistOneALine)
{
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/sub/words.txt");
    {
        UserWordList list(path);
        EXPECT_TRUE(list.Load().isEmpty());
        EXPECT_TRUE(list.Add(QStringLiteral("Tessary")));
        EXPECT_TRUE(list.Add(QStringLiteral("iPhone")));
        EXPECT_TRUE(list.Add(QStringLiteral("Tessary")));   // not twice
        EXPECT_FALSE(list.Add(QStringLiteral("two\nlines")));
    }
    EXPECT_EQ(UserWordList(path).Load(), (QStringList {"Tessary", "iPhone"}));
}
