// Reads and writes one registry value of a Wine prefix through Registry, for the interop
// checks against real Wine. Texts and bytes go in and out as hex, so no shell encoding
// stands between the GBK bytes and the test.
//   registry_interop_tool <prefix> write HKCU|HKLM <key> <name> dword|string|binary <value>
//   registry_interop_tool <prefix> read  HKCU|HKLM <key> <name> dword|string|binary
// dword values are decimal; string values are the hex of GBK bytes.
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"

#include <cstdio>
#include <iostream>
#include <string>

using namespace vellicor;

namespace {

std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string toHex(const std::string& bytes) {
    std::string hex;
    char digits[3];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

int run(int argc, char** argv) {
    const std::string verb = argv[2], root = argv[3], key = argv[4], name = argv[5], type = argv[6];
    Registry reg(argv[1]);
    reg.setRootKey(root == "HKLM" ? RootKey::LocalMachine : RootKey::CurrentUser);
    if (!reg.openKey(key, KeyOpening::Create)) {
        std::cerr << "cannot open " << key << ": " << reg.lastError() << "\n";
        return 3;
    }
    if (verb == "write" && argc == 8) {
        const std::string value = argv[7];
        if (type == "dword")
            reg.writeInteger(name, static_cast<std::int32_t>(std::stoll(value)));
        else if (type == "string")
            reg.writeString(name, fromHex(value));
        else
            reg.writeBinaryData(name, fromHex(value));
        return 0;
    }
    if (type == "dword")
        std::cout << reg.readInteger(name) << "\n";
    else if (type == "string")
        std::cout << toHex(reg.readString(name)) << "\n";
    else
        std::cout << toHex(reg.readBinaryData(name)) << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7 && argc != 8) {
        std::cerr << "usage: registry_interop_tool <prefix> read|write HKCU|HKLM <key> <name> "
                     "dword|string|binary [value]\n";
        return 1;
    }
    try {
        return run(argc, argv);
    } catch (const RegistryError& error) {
        std::cerr << error.what() << ": " << error.reason() << "\n";
        return 2;
    }
}
