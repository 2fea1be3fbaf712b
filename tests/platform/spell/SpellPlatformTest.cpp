// Hunspell on the fixture dictionary, the word splitter and the user's words.
#include "platform/spell/HunspellEngine.h"
#include "platform/spell/SpellWords.h"
#include "platform/spell/UserWordList.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// $TESSARY_TEST_DATA, else tests/data above this file.
QString FixtureBase()
{
    // The result is a base name without an extension, as Load takes it. The fallback rests on the
    // path the compiler saw, so it needs the source tree to be where it was at build time.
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
        // The next search starts just behind the word found; without this step the same word would
        // be found forever.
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
    // Only the presence of the right word is asked for, because the order of suggestions is
    // Hunspell's own choice.
    EXPECT_TRUE(engine.Suggest(QStringLiteral("quikc")).contains(QStringLiteral("quick")));
    // An added word counts at once, without loading the dictionary again.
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
    // MP3 and 2nd are dropped whole, not cut down to their letters. The apostrophe inside Don't
    // belongs to the word, while the quotes around 'quoted' do not.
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
        // Neither the file nor its folder "sub" exists yet: loading gives an empty list, and the
        // first added word has to create both.
        EXPECT_TRUE(list.Load().isEmpty());
        EXPECT_TRUE(list.Add(QStringLiteral("Tessary")));
        EXPECT_TRUE(list.Add(QStringLiteral("iPhone")));
        // Adding a known word still reports success, though the list read back below holds it
        // once.
        EXPECT_TRUE(list.Add(QStringLiteral("Tessary")));   // not twice
        // In a file with one word a line, this would come back as two words, so it is refused.
        EXPECT_FALSE(list.Add(QStringLiteral("two\nlines")));
    }
    // A new object reads the file after the first one is gone, which shows that the words were
    // stored, in the order added and with their capitals.
    EXPECT_EQ(UserWordList(path).Load(), (QStringList {"Tessary", "iPhone"}));
}

// Dictionaries in an 8-bit encoding: words cross in the dictionary's own SET,
// not as Latin-1.
TEST(HunspellEngine, EightBitDictionariesUseTheirOwnEncoding)
{
    struct Case {
        const char* set;
        QString words;        // the .dic, one word a line
        QString known;        // a word of the dictionary
        QString unknown;      // a word it lacks, made of its own letters
        QString misspelt;     // a word one letter from `known`
        QString foreign;      // letters the encoding cannot hold: left alone
    };
    // Letters such as ł and the Greek ones have no place in Latin-1, so a conversion through it
    // would lose them. Each case borrows its foreign word from the other's alphabet.
    const Case cases[] = {
        {"ISO8859-2", QStringLiteral("złe\nżółć\n"), QStringLiteral("złe"), QStringLiteral("zażółć"),
         QStringLiteral("zle"), QStringLiteral("καλημερα")},
        {"ISO8859-7", QStringLiteral("καλημέρα\nκαλά\n"), QStringLiteral("καλά"), QStringLiteral("καλημερα"),
         QStringLiteral("καλα"), QStringLiteral("żółć")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QString base = dir.path() + QStringLiteral("/dict");
        QStringEncoder encoder(c.set);
        // The text ends in a line break; skipping empty parts keeps the count right, so "złe" and
        // "żółć" give 2 and not 3.
        QStringList lines = c.words.split(u'\n', Qt::SkipEmptyParts);
        QString tryLetters;
        // Hunspell tries the letters of the TRY line when it looks for corrections. Getting from
        // "zle" to "złe" needs the ł, which comes from the words themselves.
        for (const QString& line : lines)
            tryLetters += line;
        QFile aff(base + QStringLiteral(".aff"));
        ASSERT_TRUE(aff.open(QIODevice::WriteOnly));
        // The SET line names the encoding, and the letters after TRY must be written in that same
        // encoding.
        aff.write(QByteArray("SET ") + c.set + "\nTRY " + encoder.encode(tryLetters) + "\n");
        aff.close();
        QFile dic(base + QStringLiteral(".dic"));
        ASSERT_TRUE(dic.open(QIODevice::WriteOnly));
        // The first line of a .dic file is its number of words; the words follow in the encoding
        // named by the .aff file.
        dic.write(QByteArray::number(lines.size()) + "\n" + encoder.encode(c.words));
        dic.close();

        HunspellEngine engine;
        ASSERT_TRUE(engine.Load(base));
        EXPECT_TRUE(engine.IsCorrect(c.known));
        EXPECT_FALSE(engine.IsCorrect(c.unknown));
        EXPECT_FALSE(engine.IsCorrect(c.misspelt));
        EXPECT_TRUE(engine.Suggest(c.misspelt).contains(c.known)) << engine.Suggest(c.misspelt).join(u' ').toStdString();
        // A word that cannot be written in the dictionary's encoding cannot be looked up, so it is
        // accepted and not marked as misspelt.
        EXPECT_TRUE(engine.IsCorrect(c.foreign));
        // The same word was refused above, so its acceptance now comes from this call, which also
        // has to convert it.
        engine.AddWord(c.unknown);
        EXPECT_TRUE(engine.IsCorrect(c.unknown));
    }
}
