#pragma once

#include "data/Favourites.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vellicor {

// The favourites file and list files share one layout, with no header: per category in
// order, a count byte and that many 83-byte record images.

constexpr std::size_t kListRecordSize = sizeof(GatewayRecord);
// Three sections of the largest count a byte can give; nothing longer can be such a file.
constexpr std::size_t kLargestListFileSize = kFavCategoryCount * (1 + 255 * kListRecordSize);

struct DecodedListFile {
    Favourites favourites;
    std::string problem; // what is wrong with the bytes, in UTF-8; empty when nothing is
};

// The file image of the favourites, record images copied whole.
std::string encodeListFile(const Favourites& favourites);

// Reads the layout. Bytes that are not exactly such a file (cut short, a count above 50,
// a size other than 3 + 83 x the sum of the counts) give a problem; the whole records read
// are kept all the same, at most 50 a category.
DecodedListFile decodeListFile(std::string_view bytes);

} // namespace vellicor
