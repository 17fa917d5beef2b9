/*
 * Keeps the favourites in a fixed table of three categories with a row count for each, and tells
 * each category's observer of every change. Every public method reaches its rows through index,
 * which throws for an unknown category. Methods that take a row check it against the count first,
 * so a throw leaves the table as it was. merge and addFromCurrentList are built on
 * isFavouriteAddress and append, so their duplicate test also sees records they added themselves.
 */
#include "data/Favourites.h"

#include "data/FavouriteRecords.h"
#include "platform/text/Gbk.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vellicor {

namespace {

// Compares whole record images, so the bytes behind a text's length count too; two records showing
// the same texts can still differ.
bool sameImage(const GatewayRecord& a, const GatewayRecord& b) {
    return std::memcmp(&a, &b, sizeof(GatewayRecord)) == 0;
}

} // namespace

// observers_ is not copied, so each category keeps its own observer, which is told to redraw from
// scratch because any of its rows may have changed.
Favourites& Favourites::operator=(const Favourites& other) {
    table_ = other.table_;
    counts_ = other.counts_;
    for (const RowsObserverSlot& observer : observers_)
        observer.tell([](RowsObserver& o) { o.rowsReset(); });
    return *this;
}

void Favourites::setObserver(FavouriteCategory category, RowsObserver* observer) {
    observers_[index(category)].set(observer);
}

std::size_t Favourites::index(FavouriteCategory category) {
    if (category < 0 || category >= kFavCategoryCount)
        throw std::invalid_argument("no favourites category " + std::to_string(category));
    return static_cast<std::size_t>(category);
}

void Favourites::checkRow(FavouriteCategory category, int row) const {
    if (row < 0 || row >= count(category))
        throw std::invalid_argument("no favourite in row " + std::to_string(row));
}

int Favourites::count(FavouriteCategory category) const {
    return counts_[index(category)];
}

std::span<const GatewayRecord> Favourites::records(FavouriteCategory category) const {
    return std::span<const GatewayRecord>(table_[index(category)].data(),
                                          static_cast<std::size_t>(count(category)));
}

const GatewayRecord& Favourites::record(FavouriteCategory category, int row) const {
    checkRow(category, row);
    return table_[index(category)][static_cast<std::size_t>(row)];
}

bool Favourites::isFavouriteAddress(FavouriteCategory category, std::string_view address) const {
    const auto held = records(category);
    return std::any_of(held.begin(), held.end(), [address](const GatewayRecord& rec) {
        return rec.Address.view() == address;
    });
}

bool Favourites::append(FavouriteCategory category, const GatewayRecord& record) {
    const std::size_t c = index(category);
    // The count is tested before anything is written, so a full category is left untouched and its
    // observer hears nothing.
    if (counts_[c] >= kFavouriteCapacity)
        return false;
    table_[c][counts_[c]] = record;
    ++counts_[c];
    observers_[c].tell([](RowsObserver& o) { o.rowsAppended(1); });
    return true;
}

void Favourites::deleteRows(FavouriteCategory category, std::span<const int> ascendingRows) {
    // Every row is checked before any is moved, so an invalid or unordered list throws with the
    // table unchanged.
    for (std::size_t i = 0; i < ascendingRows.size(); ++i) {
        checkRow(category, ascendingRows[i]);
        if (i > 0 && ascendingRows[i] <= ascendingRows[i - 1])
            throw std::invalid_argument("favourite rows to delete are not ascending");
    }
    auto& slots = table_[index(category)];
    const int rowCount = count(category);
    std::size_t next = 0;
    std::size_t kept = 0;
    // Compacts the rows in one pass: deleting rows {1, 3} of five moves rows 0, 2 and 4 to slots
    // 0, 1 and 2, and the count becomes 3.
    for (int row = 0; row < rowCount; ++row) {
        if (next < ascendingRows.size() && ascendingRows[next] == row) {
            ++next;
            continue;
        }
        slots[kept++] = slots[static_cast<std::size_t>(row)];
    }
    counts_[index(category)] = static_cast<std::uint8_t>(kept);
    observers_[index(category)].tell(
        [ascendingRows](RowsObserver& o) { o.rowsRemoved(ascendingRows); });
}

void Favourites::replace(FavouriteCategory category, int row, const GatewayRecord& record) {
    checkRow(category, row);
    table_[index(category)][static_cast<std::size_t>(row)] = record;
    observers_[index(category)].tell([row](RowsObserver& o) { o.rowsRewritten(row, row); });
}

FavouritesAdded Favourites::merge(const Favourites& imported) {
    FavouritesAdded result;
    for (int c = 0; c < kFavCategoryCount; ++c) {
        const auto category = static_cast<FavouriteCategory>(c);
        for (const GatewayRecord& rec : imported.records(category)) {
            // Once limitReached is set, every later record of every category is skipped, so at
            // most one record is refused for the limit.
            if (result.limitReached || isFavouriteAddress(category, rec.Address.view()))
                continue;
            if (append(category, rec))
                ++result.added;
            else
                result.limitReached = true;
        }
    }
    return result;
}

FavouritesAdded Favourites::addFromCurrentList(FavouriteCategory category,
                                               std::span<const CurrentGateway> gateways) {
    FavouritesAdded result;
    for (const CurrentGateway& gateway : gateways) {
        // The duplicate test comes first, so a duplicate is skipped quietly even after the limit.
        // After the limit, texts that are too long are skipped without a report.
        if (isFavouriteAddress(category, gateway.Address.view()) || result.limitReached)
            continue;
        const FavouriteRecordFit fit = favouriteRecordOf(gateway);
        if (!fit.tooLong.empty()) {
            // The record's texts are GBK bytes, so the address is converted to keep the whole
            // message in UTF-8.
            result.tooLong.push_back("“" + gbkToUtf8(gateway.Address.view()) + "”：" + fit.tooLong);
            continue;
        }
        if (append(category, fit.record))
            ++result.added;
        else
            result.limitReached = true;
    }
    return result;
}

bool Favourites::operator==(const Favourites& other) const {
    for (int c = 0; c < kFavCategoryCount; ++c) {
        const auto category = static_cast<FavouriteCategory>(c);
        const auto mine = records(category);
        const auto theirs = other.records(category);
        // The four-iterator equal also fails when the counts differ, so categories match only with
        // the same number of identical records.
        if (!std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(), sameImage))
            return false;
    }
    return true;
}

} // namespace vellicor
