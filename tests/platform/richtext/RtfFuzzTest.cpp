// A short fuzz run over a corpus of documents: each file is cut, flipped,
// spliced and stuffed with RTF's special characters, and read. Nothing may
// crash or hang, and whatever the reader made of it is written as RTF that
// reads back without a fault and with the same text.
#include "RichTextTestUtil.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

// Loads the fixtures in name order, because the fuzz loop picks them by index and a run number
// should mean the same input each time. A file that cannot be opened is left out, and an empty
// result is caught by the test's first assertion.
QList<QByteArray> Corpus()
{
    QList<QByteArray> corpus;
    const QDir dir(qEnvironmentVariable("TESSARY_TEST_DATA") + QStringLiteral("/richtext"));
    for (const QString& name : dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            corpus << file.readAll();
    }
    return corpus;
}

// Works on its own copy, so the corpus stays intact for later runs. One to eight changes are
// applied, each to the result of the one before.
QByteArray Mutate(QByteArray data, std::mt19937& random)
{
    static constexpr char kSpecial[] = {'{', '}', '\\', '\'', '*', ' ', '0', '-', 'u', 'b', 'i', 'n'};
    static const QByteArray kWords[] = {"\\bin", "\\bin999999", "\\u-1", "\\uc9", "\\'", "\\*\\", "{\\pict",
                                        "\\cell", "\\row", "\\intbl", "\\trowd\\cellx", "{\\field{\\*\\fldinst",
                                        "\\par", "\\page", "\\fs", "\\f", "\\cf", "\\tx", "}}}}", "{{{{"};
    const int steps = 1 + static_cast<int>(random() % 8);
    // A cut at position 0 can leave nothing; stopping then avoids a modulo by zero when the next
    // position is drawn.
    for (int s = 0; s < steps && !data.isEmpty(); ++s) {
        const auto at = static_cast<qsizetype>(random() % static_cast<unsigned>(data.size()));
        switch (random() % 6) {
        case 0: data.truncate(at); break;
        case 1: data[at] = static_cast<char>(random()); break;
        case 2: data.insert(at, kSpecial[random() % std::size(kSpecial)]); break;
        case 3: data.insert(at, kWords[random() % std::size(kWords)]); break;
        // Takes out 0 to 15 bytes; near the end Qt removes just what is there.
        case 4: data.remove(at, static_cast<qsizetype>(random() % 16)); break;
        case 5: {
            const auto from = static_cast<qsizetype>(random() % static_cast<unsigned>(data.size()));
            // mid makes a copy first, so a piece of the data can be inserted into the data itself.
            data.insert(at, data.mid(from, static_cast<qsizetype>(random() % 64)));
            break;
        }
        }
    }
    return data;
}

TEST(RtfFuzz, MutatedCorpusNeverBreaksTheReader)
{
    const QList<QByteArray> corpus = Corpus();
    ASSERT_FALSE(corpus.isEmpty());
    // With a fixed seed the same corpus gives the same inputs. The generator runs on from one run
    // to the next, so repeating run 700 means drawing runs 0 to 699 first.
    std::mt19937 random(20261219);
    constexpr int kRuns = 1500;
    for (int run = 0; run < kRuns; ++run) {
        const QByteArray input = Mutate(corpus[run % corpus.size()], random);
        QTextDocument doc;
        const RichText::ReadStatus status = RichText::ReadRtf(input, doc);
        // Nothing was read, so there is nothing to write back. Every other status goes on, even
        // when the input was damaged.
        if (status == RichText::ReadStatus::NotRtf)
            continue;
        const QByteArray written = RichText::WriteRtf(doc);
        QTextDocument again;
        // However broken the input was, our own output has to read as Ok.
        ASSERT_EQ(RichText::ReadRtf(written, again), RichText::ReadStatus::Ok) << "run " << run;
        ASSERT_EQ(BlockTexts(again), BlockTexts(doc)) << "run " << run;
    }
}

} // namespace
