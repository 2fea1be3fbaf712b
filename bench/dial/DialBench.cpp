// The dial string builder on 100,000 stored numbers, every dial format in
// turn, beside its floor in the same run:
//   BM_BuildDialString   BuildDialString on each number with its format,  | BM_DialStringFloor
//                        into one string kept across the numbers
//   BM_DialStringFloor   the same numbers' digits copied into a buffer
//                        allocated once: the string work alone
#include "modules/dial/DialFormat.h"
#include "modules/dial/DialString.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kNumbers = 100000;

struct Numbers {
    std::vector<QString> numbers;
    std::vector<std::uint16_t> formats;
    DialRules rules;

    Numbers()
    {
        const char* const shapes[] = {"555-%1", "(200) 555-%1", "300-555-%1", "1-800-GET-%1",
                                      "44 20 7946 %1", "555-%1 x56"};
        numbers.reserve(kNumbers);
        formats.reserve(kNumbers);
        for (int i = 0; i < kNumbers; ++i) {
            numbers.push_back(QString::fromLatin1(shapes[i % std::size(shapes)]).arg(i % 10000, 4, 10, QLatin1Char('0')));
            formats.push_back(static_cast<std::uint16_t>(i % DIAL_FORMAT_COUNT));
        }
        rules.curAreaCode = rules.locAreaCode = QStringLiteral("200");
        rules.countryCode = QStringLiteral("1");
        rules.intlCode = QStringLiteral("011");
        rules.pbxPrefix = QStringLiteral("9");
        rules.bUsePBXPrefix = true;
    }
};

const Numbers& TheNumbers()
{
    static const Numbers numbers;
    return numbers;
}

void BM_BuildDialString(benchmark::State& state)
{
    const Numbers& data = TheNumbers();
    QString out;
    out.reserve(64);
    for (auto _ : state) {
        qsizetype total = 0;
        for (int i = 0; i < kNumbers; ++i) {
            BuildDialString(data.numbers[i], data.formats[i], data.rules, out);
            total += out.size();
        }
        benchmark::DoNotOptimize(total);
    }
}

void BM_DialStringFloor(benchmark::State& state)
{
    const Numbers& data = TheNumbers();
    std::vector<char16_t> buffer(64);
    for (auto _ : state) {
        qsizetype total = 0;
        for (int i = 0; i < kNumbers; ++i) {
            qsizetype n = 0;
            for (QChar c : data.numbers[i])
                if (c.isDigit())
                    buffer[static_cast<std::size_t>(n++)] = c.unicode();
            total += n;
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

BENCHMARK(BM_DialStringFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildDialString)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
