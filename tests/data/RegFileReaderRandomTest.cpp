/*
 * Runs property tests over 300 fixed seeds. An All-scope export of random byte fields must read
 * back as the same rows, the way the ANSI code page shows them. Damaged exports and plain random
 * bytes must either read or throw RegFileError, and nothing else. The two reading helpers also
 * check what any successful read must keep: no gateway gets a Note, and any default row indexes an
 * existing gateway.
 */
#include "data/RegFileReader.h"

#include "data/AnsiCodePageText.h"
#include "data/RegAddBatchReader.h"
#include "data/RegExportFile.h"
#include "data/RegFileError.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vellicor {
namespace {

// Fixed seeds: a failure names its seed and repeats.
constexpr unsigned kSeeds = 300;

// The size is uniform in 0..maxSize; with withNul false, bytes stay in 1..255, so a field never
// holds a NUL that would end its string inside the multi-string value.
std::string randomBytes(std::mt19937& rng, std::size_t maxSize, bool withNul) {
    std::uniform_int_distribution<std::size_t> size(0, maxSize);
    std::uniform_int_distribution<int> byte(withNul ? 0 : 1, 255);
    std::string bytes(size(rng), '\0');
    for (char& c : bytes)
        c = static_cast<char>(byte(rng));
    return bytes;
}

// Fields of up to 30, 4 and 24 random non-NUL bytes; rows from rowCount on stay value-initialized.
CurrentGatewayTable randomTable(std::mt19937& rng, int rowCount) {
    CurrentGatewayTable table{};
    for (int i = 0; i < rowCount; ++i) {
        CurrentGateway& rec = table[static_cast<std::size_t>(i)];
        rec.Address.assign(randomBytes(rng, 30, false));
        rec.TimeZone.assign(randomBytes(rng, 4, false));
        rec.Name.assign(randomBytes(rng, 24, false));
    }
    return table;
}

// Reading returns or throws RegFileError; what it returns stays inside the fields.
void readAnything(const std::string& bytes, unsigned seed) {
    // Any exception other than RegFileError escapes and fails the test.
    try {
        const RegFileContent content = readRegFile(bytes, "random.reg");
        for (const auto& list : content.gatewayLists) {
            if (!list)
                continue;
            for (const CurrentGateway& rec : list->gateways) {
                EXPECT_TRUE(rec.Note.empty()) << "seed " << seed;
            }
            if (list->defaultRow) {
                EXPECT_LT(static_cast<std::size_t>(*list->defaultRow), list->gateways.size());
            }
        }
    } catch (const RegFileError&) {
    }
}

// The same for a batch file of reg add lines.
void readBatchAnything(const std::string& bytes, unsigned seed) {
    try {
        const RegFileContent content = readRegAddBatch(bytes, "random.bat");
        for (const auto& list : content.gatewayLists)
            if (list && list->defaultRow) {
                EXPECT_LT(static_cast<std::size_t>(*list->defaultRow), list->gateways.size())
                    << "seed " << seed;
            }
    } catch (const RegFileError&) {
    }
}

TEST(RegFileReaderRandom, ExportOfRandomGbkBytesReadsBackTheSameList) {
    for (unsigned seed = 0; seed < kSeeds; ++seed) {
        std::mt19937 rng(seed);
        // 0 to 99 rows, with the game kind stepping through the kinds as the seed grows.
        const int rowCount = std::uniform_int_distribution<int>(0, 99)(rng);
        const auto game = static_cast<GameKind>(seed % kGameCount);
        const CurrentGatewayTable table = randomTable(rng, rowCount);
        // Any 8-bit index, often past the rows, so both a kept default and a dropped one are
        // reached.
        const auto defaultIndex =
            static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(rng));
        const std::string file =
            buildRegExportFile(game, ExportScope::All, table, rowCount, {}, defaultIndex);
        const RegFileContent content = readRegFile(file, "export.reg");
        ASSERT_TRUE(content.gatewayLists[game]) << "seed " << seed;
        const RegFileGatewayList& list = *content.gatewayLists[game];
        ASSERT_EQ(list.gateways.size(), static_cast<std::size_t>(rowCount)) << "seed " << seed;
        for (int i = 0; i < rowCount; ++i) {
            const CurrentGateway& got = list.gateways[static_cast<std::size_t>(i)];
            const CurrentGateway& want = table[static_cast<std::size_t>(i)];
            // Regedit reads the REGEDIT4 text in the ANSI code page: bytes that are no GBK
            // character come back as '?'.
            ASSERT_EQ(got.Address.str(), asAnsiCodePageReadsIt(want.Address.str()))
                << "seed " << seed << " row " << i;
            ASSERT_EQ(got.TimeZone.str(), asAnsiCodePageReadsIt(want.TimeZone.str()))
                << "seed " << seed << " row " << i;
            ASSERT_EQ(got.Name.str(), asAnsiCodePageReadsIt(want.Name.str()))
                << "seed " << seed << " row " << i;
        }
        // Zero-based or one-based in the file, the same row either way.
        const std::optional<int> row =
            defaultIndex < rowCount ? std::optional<int>(defaultIndex) : std::nullopt;
        EXPECT_EQ(list.defaultRow, row) << "seed " << seed;
    }
}

TEST(RegFileReaderRandom, DamagedExportsAndRandomBytesNeverCrash) {
    for (unsigned seed = 0; seed < kSeeds; ++seed) {
        std::mt19937 rng(seed);
        const int rowCount = std::uniform_int_distribution<int>(0, 8)(rng);
        std::string file =
            buildRegExportFile(static_cast<GameKind>(seed % kGameCount), ExportScope::All,
                               randomTable(rng, rowCount), rowCount, {}, 0);
        // An export always has head lines, so size() - 1 cannot wrap on the first round.
        std::uniform_int_distribution<std::size_t> at(0, file.size() - 1);
        // Each round does one of four things: overwrites a byte, inserts up to 6 bytes that may
        // include NUL, erases up to 3 bytes, or truncates. The position range is rebuilt after
        // each change because the size has moved.
        for (int change = std::uniform_int_distribution<int>(1, 8)(rng); change > 0; --change) {
            switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
            case 0:
                file[at(rng)] = static_cast<char>(rng());
                break;
            case 1:
                file.insert(at(rng), randomBytes(rng, 6, true));
                break;
            case 2:
                file.erase(at(rng), 3);
                break;
            default:
                file.resize(at(rng));
                break;
            }
            // Truncating at 0 empties the file, and the range 0..size()-1 would then wrap, so the
            // changes stop here.
            if (file.empty())
                break;
            at = std::uniform_int_distribution<std::size_t>(0, file.size() - 1);
        }
        readAnything(file, seed);
        // Fresh random bytes are also tried bare, after a UTF-16LE byte-order mark, after a
        // REGEDIT4 header, and after "reg add ", so each reader path gets garbage; the damaged
        // .reg text is fed to the batch reader too.
        readAnything(randomBytes(rng, 200, true), seed);
        readAnything("\xFF\xFE" + randomBytes(rng, 200, true), seed);
        readAnything("REGEDIT4\r\n" + randomBytes(rng, 200, true), seed);
        readBatchAnything("reg add " + randomBytes(rng, 200, true), seed);
        readBatchAnything(file, seed);
    }
}

} // namespace
} // namespace vellicor
