#include "data/ListFileFormat.h"

#include "FavouriteFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace vellicor {
namespace {

using testing::favouritesOf;
using testing::numberedFavourites;

// What the bytes hold, found without the reader: the count bytes, how many whole records
// each section has, and whether the bytes are exactly such a file.
struct Layout {
    int whole[kFavCategoryCount] = {};
    std::size_t start[kFavCategoryCount] = {};
    bool exact = true;
};

Layout layoutOf(std::string_view bytes) {
    Layout layout;
    std::size_t pos = 0;
    for (int c = 0; c < kFavCategoryCount; ++c) {
        if (pos >= bytes.size())
            return layout.exact = false, layout;
        const std::size_t count = static_cast<unsigned char>(bytes[pos]);
        layout.start[c] = pos + 1;
        const std::size_t available = (bytes.size() - pos - 1) / kListRecordSize;
        layout.whole[c] = static_cast<int>(std::min(count, available));
        if (count > 50)
            layout.exact = false;
        if (available < count)
            return layout.exact = false, layout;
        pos += 1 + count * kListRecordSize;
    }
    layout.exact = layout.exact && pos == bytes.size();
    return layout;
}

void checkReader(std::string_view bytes) {
    const DecodedListFile decoded = decodeListFile(bytes);
    const Layout layout = layoutOf(bytes);
    EXPECT_EQ(decoded.problem.empty(), layout.exact) << decoded.problem;
    for (int c = 0; c < kFavCategoryCount; ++c) {
        const auto records = decoded.favourites.records(static_cast<FavouriteCategory>(c));
        ASSERT_EQ(static_cast<int>(records.size()), std::min(layout.whole[c], 50));
        for (std::size_t i = 0; i < records.size(); ++i) {
            ASSERT_EQ(std::memcmp(&records[i], bytes.data() + layout.start[c] + i * kListRecordSize,
                                  kListRecordSize),
                      0);
        }
    }
    if (layout.exact) {
        EXPECT_EQ(encodeListFile(decoded.favourites), bytes);
    }
}

// Fixed seed: every run feeds the same bytes, so a failure can be run again.
TEST(ListFileRandomTest, ArbitraryBytesGiveWholeRecordsOrAProblem) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string valid = encodeListFile(favouritesOf(
        numberedFavourites("a", 3), numberedFavourites("b", 1), numberedFavourites("c", 2)));
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        switch (round % 4) {
        case 0: // noise of any length up to a few records
            bytes.resize(std::uniform_int_distribution<std::size_t>(0, 600)(random));
            for (char& b : bytes)
                b = static_cast<char>(byte(random));
            break;
        case 1: { // a valid file with a count byte and some other bytes changed
            bytes = valid;
            const std::size_t countBytes[] = {0, 1 + 3 * kListRecordSize, 2 + 4 * kListRecordSize};
            bytes[countBytes[round / 4 % 3]] = static_cast<char>(byte(random));
            const int changes = std::uniform_int_distribution<int>(0, 3)(random);
            for (int k = 0; k < changes; ++k)
                bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random)] =
                    static_cast<char>(byte(random));
            break;
        }
        case 2: // a valid file cut or lengthened
            bytes = valid;
            bytes.resize(std::uniform_int_distribution<std::size_t>(0, valid.size() + 90)(random),
                         'x');
            break;
        default: // sections of random records, up to a few more than a category holds
            for (int c = 0; c < kFavCategoryCount; ++c) {
                const int count = std::uniform_int_distribution<int>(0, 53)(random);
                bytes.push_back(static_cast<char>(count));
                for (std::size_t k = 0; k < count * kListRecordSize; ++k)
                    bytes.push_back(static_cast<char>(byte(random)));
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        checkReader(bytes);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace vellicor
