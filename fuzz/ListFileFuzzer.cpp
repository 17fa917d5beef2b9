// Feeds arbitrary bytes to the favourites and list file reader, then to the operations that
// take what it read. Built with -fsanitize=fuzzer,address,undefined; any read or write past
// a table, or a broken promise of the reader, stops the run.
#include "data/Favourites.h"
#include "data/ListFileFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace vellicor;

void require(bool condition) {
    if (!condition)
        std::abort();
}

std::size_t exactSize(const Favourites& favourites) {
    std::size_t size = kFavCategoryCount;
    for (int c = 0; c < kFavCategoryCount; ++c)
        size += favourites.records(static_cast<FavouriteCategory>(c)).size() * kListRecordSize;
    return size;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DecodedListFile decoded = decodeListFile(bytes);
    const Favourites& read = decoded.favourites;

    std::size_t textBytes = 0;
    for (int c = 0; c < kFavCategoryCount; ++c) {
        const auto category = static_cast<FavouriteCategory>(c);
        require(read.count(category) <= kFavouriteCapacity);
        for (const GatewayRecord& rec : read.records(category)) {
            textBytes += rec.Name.view().size() + rec.TimeZone.view().size() +
                         rec.Address.view().size() + rec.Note.view().size();
            require(read.isFavouriteAddress(category, rec.Address.view()));
        }
    }
    require(textBytes <= size);

    // Only exact files pass without a problem, and they are written back byte for byte.
    if (decoded.problem.empty()) {
        require(size == exactSize(read));
        require(encodeListFile(read) == bytes);
    }

    Favourites favourites;
    favourites.merge(read);
    const FavouritesAdded again = favourites.merge(read);
    require(again.added == 0);
    const auto domestic = read.records(fcDomestic);
    favourites.addFromCurrentList(fcForeign, domestic);
    require(decodeListFile(encodeListFile(favourites)).problem.empty());
    return 0;
}
