#pragma once

#include "data/GatewayTables.h"
#include "data/RowsObserver.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// What a merge or a copy into the favourites did; the window turns it into its messages.
struct FavouritesAdded {
    int added = 0;             // records appended, all categories together
    bool limitReached = false; // a record was dropped because its category held 50
    // Gateways of the current list refused because a text does not fit its field, each as
    // "“address”：地址超过 25 字节" in UTF-8.
    std::vector<std::string> tooLong;
};

// The three favourites categories, at most 50 records each, in display order. Records are
// kept as whole 83-byte images: the bytes behind a text's length and unknown ServerType
// values stay as they came.
class Favourites {
public:
    Favourites() = default;
    Favourites(const Favourites&) = default;
    // Every category is shown anew.
    Favourites& operator=(const Favourites& other);

    // Told of every change of the category's rows; nullptr for none.
    void setObserver(FavouriteCategory category, RowsObserver* observer);

    int count(FavouriteCategory category) const;
    std::span<const GatewayRecord> records(FavouriteCategory category) const;
    const GatewayRecord& record(FavouriteCategory category, int row) const;

    // True when the category holds a record with exactly this Address: same bytes, letter
    // case significant, nothing trimmed.
    bool isFavouriteAddress(FavouriteCategory category, std::string_view address) const;

    // Appends the record whole. False, and nothing changes, when the category holds 50.
    bool append(FavouriteCategory category, const GatewayRecord& record);

    // Deletes the given rows, which must be ascending rows of the category; the others keep
    // their order. Throws std::invalid_argument otherwise, changing nothing.
    void deleteRows(FavouriteCategory category, std::span<const int> ascendingRows);

    // Replaces one record whole (the description and server type edit).
    void replace(FavouriteCategory category, int row, const GatewayRecord& record);

    // Merges an imported set: per category in order, a record whose Address the category
    // holds (records added by this merge included) is dropped; the first record that finds
    // its category full sets the limit, after which nothing of any category is added.
    // Records keep their ServerType and Note.
    FavouritesAdded merge(const Favourites& imported);

    // Copies gateways of the current list, in the given order, into the category: a
    // duplicate Address is skipped without a word (tested before the limit); once a record
    // finds the category full the limit is reached and the rest is skipped. Each copy gets
    // ServerType 0 and an empty Note; a gateway with a text longer than its field is refused.
    FavouritesAdded addFromCurrentList(FavouriteCategory category,
                                       std::span<const CurrentGateway> gateways);

    bool operator==(const Favourites& other) const;

private:
    static std::size_t index(FavouriteCategory category);
    void checkRow(FavouriteCategory category, int row) const;

    FavouriteGatewayTable table_{};
    std::array<std::uint8_t, kFavCategoryCount> counts_{};
    std::array<RowsObserverSlot, kFavCategoryCount> observers_;
};

} // namespace vellicor
