/*
 * Keeps the selected game's gateway list in memory and mirrors it to the registry. load reads the
 * records and the default index, remembers the raw stored value and tells the observer that the
 * rows were reset. Each editing method first checks that the list is loaded and that the rows
 * exist, changes records_, and then goes through changed, which marks the list unsaved and tells
 * the observer which rows to show anew. save compares the registry's present value with the
 * remembered one before writing, then remembers what it wrote.
 */
#include "data/CurrentList.h"

#include "data/GatewayListStore.h"
#include "data/GbkCharacters.h"
#include "data/StoredListChanged.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryTransaction.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

namespace vellicor {

// The bounds are checked against the capacity, not count_, so rows past the list's end can still
// be read.
const CurrentGateway& CurrentList::record(int row) const {
    if (row < 0 || row >= kCurrentCapacity)
        throw std::out_of_range("gateway row out of range");
    return records_[static_cast<std::size_t>(row)];
}

// The rows are shown anew however the load ends.
void CurrentList::load(Registry& registry, GameKind game) {
    // reset runs both before a failed read is rethrown and after a successful one.
    const auto reset = [this] { observer_.tell([](RowsObserver& o) { o.rowsReset(); }); };
    game_ = game;
    // The state is cleared first, so a read that throws leaves the list empty and not loaded.
    count_ = 0;
    loaded_ = false;
    unsaved_ = false;
    GatewayListRead read{};
    try {
        // A missing key is created by the save of the built-ins, which shows them even when
        // the prefix refuses that write.
        read = readGatewayList(registry, game, records_, defaultIndex_, KeyOpening::ExistingOnly);
    } catch (...) {
        reset();
        throw;
    }
    count_ = read.rowCount;
    storedValue_ = read.value;
    loaded_ = true;
    reset();
    // Built-ins that could not be stored are still the list the game offers without a value.
    if (read.installedBuiltIns)
        save(registry);
}

// A file that cannot be read whole is not compared: the write refuses it with the reason.
void CurrentList::save(Registry& registry) {
    if (!loaded_)
        return;
    std::unique_ptr<RegistryTransaction> transaction;
    // An open transaction on the registry is reused; otherwise the list opens its own and commits
    // only that one. A throw before the commit drops it uncommitted.
    if (!registry.inTransaction())
        transaction = std::make_unique<RegistryTransaction>(registry);
    // A value that cannot be read (nullopt) skips the comparison, and the write goes ahead.
    if (const std::optional<std::string> stored = readGatewayValue(registry, game_);
        stored && *stored != storedValue_)
        throw StoredListChanged(game_);
    std::string written = writeGatewayList(registry, game_, records_, count_, defaultIndex_);
    if (transaction)
        transaction->commit();
    // storedValue_ changes only after the commit, so a failed write keeps the old value to compare
    // against next time.
    storedValue_ = std::move(written);
    unsaved_ = false;
}

bool CurrentList::storedValueChanged(Registry& registry) const {
    if (!loaded_)
        return false;
    const std::optional<std::string> stored = readGatewayValue(registry, game_);
    // A value that cannot be read counts as unchanged.
    return stored && !isLastStoredValue(*stored);
}

std::vector<int> CurrentList::rowsWithAddress(std::string_view address) const {
    std::vector<int> rows;
    for (int row = 0; row < count_; ++row)
        if (gbkEqualIgnoringAsciiCase(record(row).Address.view(), address))
            rows.push_back(row);
    return rows;
}

bool CurrentList::append(const CurrentGateway& record) {
    if (!loaded_ || isFull())
        return false;
    // The record is written at row count_, and count_ then grows by one.
    records_[static_cast<std::size_t>(count_++)] = record;
    changed([](RowsObserver& o) { o.rowsAppended(1); });
    return true;
}

bool CurrentList::setEntry(int row, const std::string& name, const std::string& timeZone,
                           const std::string& address) {
    if (!loaded_ || !holds(row))
        return false;
    CurrentGateway& rec = records_[static_cast<std::size_t>(row)];
    const std::string oldAddress = rec.Address.str();
    rec.Name.assign(name);
    rec.TimeZone.assign(timeZone);
    rec.Address.assign(address);
    // The bytes are compared exactly, so a change only in letter case still clears the Note.
    if (rec.Address.view() != oldAddress)
        rec.Note.clear();
    changed([row](RowsObserver& o) { o.rowsRewritten(row, row); });
    return true;
}

bool CurrentList::setTimeZone(int row, const std::string& timeZone) {
    if (!loaded_ || !holds(row))
        return false;
    records_[static_cast<std::size_t>(row)].TimeZone.assign(timeZone);
    changed([row](RowsObserver& o) { o.rowsChanged(row, row); });
    return true;
}

bool CurrentList::setTestResult(int row, const std::string& note) {
    if (!loaded_ || !holds(row))
        return false;
    records_[static_cast<std::size_t>(row)].Note.assign(note);
    // This bypasses changed, so a test result alone does not set unsaved_; it is still stored by
    // the next save.
    observer_.tell([row](RowsObserver& o) { o.rowsChanged(row, row); });
    return true;
}

bool CurrentList::removeRows(const std::vector<int>& rows) {
    // Rows must rise strictly. Because they are sorted, checking the first and last is enough for
    // the range.
    if (!loaded_ || rows.empty() || !std::is_sorted(rows.begin(), rows.end()) ||
        std::adjacent_find(rows.begin(), rows.end()) != rows.end() || !holds(rows.front()) ||
        !holds(rows.back()))
        return false;
    // Rows are removed from the highest down, so the lower indexes stay valid. For example, with 5
    // rows, default 3, and rows {1,3} removed: i=3 moves the default to 2, then i=1 moves it to 1,
    // the gateway that stood at row 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const int i = *row;
        std::move(records_.begin() + i + 1, records_.begin() + count_, records_.begin() + i);
        // A default at 0 stays at 0, even when row 0 is removed.
        if (i <= defaultIndex_ && defaultIndex_ > 0)
            --defaultIndex_;
        --count_;
    }
    // The default mark may have passed to another gateway.
    changed([this, &rows](RowsObserver& o) {
        o.rowsRemoved(rows);
        if (count_ > 0)
            o.rowsChanged(0, count_ - 1);
    });
    return true;
}

bool CurrentList::move(int row, int step) {
    const int target = row + step;
    // A step of 0 is refused, and holds(target) refuses a move past either end.
    if (!loaded_ || !holds(row) || !holds(target) || step == 0)
        return false;
    std::swap(records_[static_cast<std::size_t>(row)], records_[static_cast<std::size_t>(target)]);
    // For example, default 2 with move(2,-1) gives default 1; default 2 with move(1,1) also gives
    // 1.
    if (defaultIndex_ == row)
        defaultIndex_ = static_cast<std::uint8_t>(target);
    else if (defaultIndex_ == target)
        defaultIndex_ = static_cast<std::uint8_t>(row);
    changed(
        [&](RowsObserver& o) { o.rowsRewritten(std::min(row, target), std::max(row, target)); });
    return true;
}

bool CurrentList::setDefault(int row) {
    if (!loaded_ || !holds(row) || row == defaultIndex_)
        return false;
    const int oldDefault = defaultIndex_;
    defaultIndex_ = static_cast<std::uint8_t>(row);
    changed([&](RowsObserver& o) {
        // The old default may lie at or past count_, so only a row the list holds is told of its
        // change.
        if (holds(oldDefault))
            o.rowsChanged(oldDefault, oldDefault);
        o.rowsChanged(row, row);
    });
    return true;
}

} // namespace vellicor
