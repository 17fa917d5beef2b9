// Writes an all-scope registry export of a fixed gateway list, and checks what a
// registry import made of it, for the checks against Wine's regedit.
//
//   gateway_export_tool export <game> <file>     write the .reg file
//   gateway_export_tool query-text <game>        the value as `reg query` prints it
//   gateway_export_tool verify <game> <prefix>   read the imported value back and compare
//   gateway_export_tool export-bnetip <hex> <file>
//       write a Diablo II export whose one gateway, the default, has the address given as
//       hex digits of its GBK bytes
//
// <game> is 0 (WarCraft III), 1 (Diablo II) or 2 (StarCraft).

#include "data/GameGatewayValues.h"
#include "data/GatewayValue.h"
#include "data/RegExportFile.h"
#include "platform/registry/Registry.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <string>

namespace vellicor {
namespace {

constexpr std::uint8_t kDefaultIndex = 1;
constexpr int kRowCount = 3;

// ASCII only, so the import reads the same bytes whatever the ANSI code page.
// The default gateway's address needs escaping in the BNETIP line.
CurrentGatewayTable sampleList() {
    const char* rows[kRowCount][3] = {
        {"uswest.example.net", "8", "West"},
        {"a\"b\\c.example", "-9", "Quoted"},
        {"10.0.0.3", "12", "Third"},
    };
    CurrentGatewayTable table{};
    for (int i = 0; i < kRowCount; ++i) {
        table[i].Address.assign(rows[i][0]);
        table[i].TimeZone.assign(rows[i][1]);
        table[i].Name.assign(rows[i][2]);
    }
    return table;
}

std::string expectedValue(GameKind game) {
    return encodeGatewayValue(game, kDefaultIndex, sampleList().data(), kRowCount);
}

int writeExport(GameKind game, const std::string& path) {
    const std::string file =
        buildRegExportFile(game, ExportScope::All, sampleList(), kRowCount, {}, kDefaultIndex);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << file;
    out.close();
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        return 1;
    }
    return 0;
}

// `reg query` shows a multi-string as its strings joined by "\0", the empty last one left out.
int printQueryText(GameKind game) {
    const std::string value = expectedValue(game);
    std::string text;
    for (char c : value.substr(0, value.size() - 2))
        text += c == '\0' ? std::string("\\0") : std::string(1, c);
    std::cout << text << "\n";
    return 0;
}

std::string hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : bytes) {
        text += kDigits[c >> 4];
        text += kDigits[c & 0x0F];
        text += ' ';
    }
    return text;
}

bool expectEqual(const std::string& what, const std::string& actual, const std::string& expected) {
    if (actual == expected)
        return true;
    std::cerr << what << " differs\n  expected: " << hex(expected)
              << "\n  actual:   " << hex(actual) << "\n";
    return false;
}

int verifyImport(GameKind game, const std::string& prefix) {
    Registry reg(prefix);
    const GameGatewayValues& where = GameGatewayValues::of(game);
    bool ok = true;
    if (!reg.openKey(where.key, KeyOpening::ExistingOnly)) {
        std::cerr << "key missing: " << where.key << " (" << reg.lastError() << ")\n";
        return 1;
    }
    ok &= expectEqual(where.writeName, reg.readBinaryData(where.writeName), expectedValue(game));
    reg.closeKey();

    if (game == gkDiablo2) {
        if (!reg.openKey("Software\\Blizzard Entertainment\\Diablo II", KeyOpening::ExistingOnly)) {
            std::cerr << "Diablo II key missing (" << reg.lastError() << ")\n";
            return 1;
        }
        ok &= expectEqual("CmdLine", reg.readString("CmdLine"), "-skiptobnet");
        ok &= expectEqual("BNETIP", reg.readString("BNETIP"),
                          sampleList()[kDefaultIndex].Address.str());
        reg.closeKey();
    }
    return ok ? 0 : 1;
}

int writeBnetIpExport(const std::string& addressHex, const std::string& path) {
    std::string address;
    for (std::size_t i = 0; i + 1 < addressHex.size(); i += 2)
        address.push_back(static_cast<char>(std::stoi(addressHex.substr(i, 2), nullptr, 16)));
    CurrentGatewayTable table{};
    table[0].Address.assign(address);
    table[0].TimeZone.assign("8");
    table[0].Name.assign("D2");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << buildRegExportFile(gkDiablo2, ExportScope::All, table, 1, {}, 0);
    out.close();
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        return 1;
    }
    return 0;
}

int run(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "export-bnetip" && argc == 4)
        return writeBnetIpExport(argv[2], argv[3]);
    const int game = argc > 2 ? std::stoi(argv[2]) : -1;
    if (game < 0 || game >= kGameCount) {
        std::cerr << "usage: gateway_export_tool export|query-text|verify <game 0..2> [path]\n";
        return 2;
    }
    const auto kind = static_cast<GameKind>(game);
    if (mode == "export" && argc == 4)
        return writeExport(kind, argv[3]);
    if (mode == "query-text" && argc == 3)
        return printQueryText(kind);
    if (mode == "verify" && argc == 4)
        return verifyImport(kind, argv[3]);
    std::cerr << "usage: gateway_export_tool export|query-text|verify <game 0..2> [path]\n";
    return 2;
}

} // namespace
} // namespace vellicor

int main(int argc, char** argv) {
    try {
        return vellicor::run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
}
