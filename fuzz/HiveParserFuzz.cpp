// Feeds arbitrary bytes to the reader of Wine's registry files (user.reg, system.reg). A file
// it accepts without a defect is written back byte for byte, even after every key's values
// were read; a key rewritten from its parts reads back as the same values. Built with
// -fsanitize=fuzzer,address,undefined; a broken promise stops the run.
#include "platform/registry/HiveFormat.h"
#include "platform/registry/HiveParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace vellicor;

void require(bool condition) {
    if (!condition)
        std::abort();
}

bool sameValues(const HiveKey& a, const HiveKey& b) {
    if (a.values.size() != b.values.size())
        return false;
    for (std::size_t i = 0; i < a.values.size(); ++i)
        if (a.values[i].name != b.values[i].name || a.values[i].type != b.values[i].type ||
            a.values[i].data != b.values[i].data)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const RegistryHive hive = parseHive(input);
    for (std::size_t i = 0; i < hive.keyCount(); ++i)
        hive.keyAt(i);
    if (!hive.defect().empty())
        return 0;
    for (std::size_t i = 0; i < hive.keyCount(); ++i) {
        const HiveKey& key = hive.keyAt(i);
        require(hive.findKey(key.path) == &key);
        const HiveKey again = parseKeyBlock(formatKeyBlock(key));
        require(again.path == key.path && sameValues(again, key));
    }
    require(hive.serialize() == input);
    return 0;
}
