// libFuzzer entry: any bytes as Lutris's database pga.db, read for the games' names. Reading
// returns, whatever the file holds (a view that never ends, a damaged page); run with -timeout,
// a read that takes long fails the run.
#include "platform/prefixes/LutrisDatabase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        char name[] = "/tmp/lutris-database-fuzz-XXXXXX";
        if (!::mkdtemp(name))
            std::abort();
        return std::filesystem::path(name);
    }();
    const auto database = folder / "pga.db";
    std::ofstream(database, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    vellicor::lutrisGameNames(database, {"war-1", "diablo-ii-1690000001"});
    return 0;
}
