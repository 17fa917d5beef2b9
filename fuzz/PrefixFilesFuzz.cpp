// libFuzzer entry: any bytes as each text file the prefix search reads in other programs'
// folders (Steam's .vdf and .acf, Heroic's game settings, the head and keys of a registry file).
// Each returns, whatever the bytes; run with -timeout, a reader that takes long fails the run.
#include "platform/prefixes/HeroicPrefixes.h"
#include "platform/prefixes/HiveScanner.h"
#include "platform/prefixes/VdfReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellicor;
    static const std::vector<HiveMarker> markers = {
        {RootKey::CurrentUser, "Software\\Blizzard Entertainment\\Warcraft III",
         "Battle.net Gateways", 0},
        {RootKey::CurrentUser, "Software\\Battle.net\\Configuration", {}, 1},
        {RootKey::LocalMachine, "Software\\Blizzard Entertainment\\Starcraft", {}, 2}};
    static const HiveScanner user(markers, RootKey::CurrentUser);
    static const HiveScanner machine(markers, RootKey::LocalMachine);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    readVdf(text);
    heroicWinePrefixes(text);
    user.scanText(text);
    machine.scanText(text);
    return 0;
}
