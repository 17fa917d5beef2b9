#pragma once

#include "data/GatewayTables.h"
#include "data/RowsObserver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

class Registry;

// The gateway list of the selected game as the user edits it: the records, the
// default gateway and whether the list came from the registry. Every change
// keeps the default on its gateway; the commands save the list after each one.
// The list remembers the stored value it last read or wrote, so that a save never writes
// over a change another program made since.
class CurrentList {
public:
    GameKind game() const { return game_; }
    int count() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    bool isFull() const { return count_ >= kMaxCurrentGateways; }
    // False until a list was read; a list that failed to load is never saved.
    bool isLoaded() const { return loaded_; }
    std::uint8_t defaultIndex() const { return defaultIndex_; }
    const GatewayRecord& record(int row) const;
    const CurrentGatewayTable& records() const { return records_; }
    // The tester writes each result into its row's Note through this.
    CurrentGatewayTable& records() { return records_; }
    // Rows holding the address (ASCII letters in either case), ascending.
    std::vector<int> rowsWithAddress(std::string_view address) const;
    // Told of every change of the rows; nullptr for none.
    void setObserver(RowsObserver* observer) { observer_.set(observer); }

    // Reads the game's value, or installs and saves the built-in gateways when
    // it is missing or empty. On failure, built-ins that could not be stored
    // included, the list is empty, not loaded, and the error is rethrown
    // (RegistryError, ConversionError, StoredListChanged).
    void load(Registry& registry, GameKind game);
    // Writes the whole list to the game's value; nothing when it is not loaded. Under the
    // prefix's lock (the transaction open on the registry, else one of its own) it first reads
    // the stored value: when that is no longer the one the list last read or wrote, nothing is
    // written and StoredListChanged is thrown.
    void save(Registry& registry);
    // True when the game's stored value is no longer the one the list last read or wrote:
    // another program changed it. Reads without writing or locking; false for a list not
    // loaded or a file that cannot be read whole.
    bool storedValueChanged(Registry& registry) const;

    // Each returns false, changing nothing, when the list is not loaded or the
    // rows do not allow the change.
    bool append(const GatewayRecord& record); // refused at kMaxCurrentGateways
    // Name, time zone and address; the last test result goes with a changed address.
    bool setEntry(int row, const std::string& name, const std::string& timeZone,
                  const std::string& address);
    bool setTimeZone(int row, const std::string& timeZone);
    // Rows ascending. The default stays on its gateway, or passes to the one
    // before it when it is deleted itself.
    bool removeRows(const std::vector<int>& rows);
    // Swaps the row with its neighbour step rows away; the default follows its gateway.
    bool move(int row, int step);
    bool setDefault(int row);

private:
    bool holds(int row) const { return row >= 0 && row < count_; }

    GameKind game_ = gkWarCraft3;
    CurrentGatewayTable records_{};
    int count_ = 0;
    std::uint8_t defaultIndex_ = 0;
    bool loaded_ = false;
    std::string storedValue_; // as last read or written; empty when missing or empty
    RowsObserverSlot observer_;
};

} // namespace vellicor
