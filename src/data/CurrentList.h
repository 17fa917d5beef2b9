#pragma once

#include "data/GatewayTables.h"
#include "data/RowsObserver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
    const CurrentGateway& record(int row) const;
    const CurrentGatewayTable& records() const { return records_; }
    // Rows holding the address (ASCII letters in either case), ascending.
    std::vector<int> rowsWithAddress(std::string_view address) const;
    // Told of every change of the rows; nullptr for none.
    void setObserver(RowsObserver* observer) { observer_.set(observer); }

    // Reads the game's value, or installs and saves the built-in gateways when
    // it is missing or empty. When the value cannot be read the list is empty, not
    // loaded, and the error is rethrown (RegistryError, ConversionError). Built-ins
    // that could not be stored stay loaded, as the list the game reads without a value,
    // and the error is rethrown all the same.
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
    // True when value, a stored value read elsewhere, is the one the list last read or wrote.
    bool isLastStoredValue(const std::string& value) const { return value == storedValue_; }
    // True after a change of the rows or the default that no save has stored yet; a load
    // or a save clears it.
    bool hasUnsavedChanges() const { return unsaved_; }

    // Each returns false, changing nothing, when the list is not loaded or the
    // rows do not allow the change.
    bool append(const CurrentGateway& record); // refused at kMaxCurrentGateways
    // Name, time zone and address; the last test result goes with a changed address.
    bool setEntry(int row, const std::string& name, const std::string& timeZone,
                  const std::string& address);
    bool setTimeZone(int row, const std::string& timeZone);
    // The connection test's result, kept in the row's Note.
    bool setTestResult(int row, const std::string& note);
    // Rows ascending. The default stays on its gateway, or passes to the one
    // before it when it is deleted itself.
    bool removeRows(const std::vector<int>& rows);
    // Swaps the row with its neighbour step rows away; the default follows its gateway.
    bool move(int row, int step);
    bool setDefault(int row);

private:
    bool holds(int row) const { return row >= 0 && row < count_; }
    // Every change ends here: the observer hears of it, and it waits for a save.
    template <typename Tell> void changed(Tell&& tell) {
        unsaved_ = true;
        observer_.tell(std::forward<Tell>(tell));
    }

    GameKind game_ = gkWarCraft3;
    CurrentGatewayTable records_{};
    int count_ = 0;
    std::uint8_t defaultIndex_ = 0;
    bool loaded_ = false;
    bool unsaved_ = false;
    std::string storedValue_; // as last read or written; empty when missing or empty
    RowsObserverSlot observer_;
};

} // namespace vellicor
