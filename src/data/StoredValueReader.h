#pragma once

#include "data/GatewayTables.h"

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace vellicor {

class Registry;

// Reads a game's stored gateway value on a thread of its own, through a registry object of its
// own: while a Wine server holds the prefix each read runs a wine program, a tenth of a second
// or more, which must not hold up the window. One read at a time.
class StoredValueReader {
public:
    struct Read {
        std::filesystem::path prefix;
        GameKind game = gkWarCraft3;
        std::optional<std::string> value; // nullopt when it could not be read
    };
    using Done = std::function<void(Read)>;

    StoredValueReader();
    ~StoredValueReader(); // waits for the read under way
    StoredValueReader(const StoredValueReader&) = delete;
    StoredValueReader& operator=(const StoredValueReader&) = delete;

    bool busy() const;
    // Starts reading unless a read is under way; done gets what was read, on the reading thread.
    void start(const std::filesystem::path& prefix, GameKind game, Done done);

private:
    std::unique_ptr<Registry> registry_; // used by the reading thread only
    std::future<void> reading_;
};

} // namespace vellicor
