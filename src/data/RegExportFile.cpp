#include "data/RegExportFile.h"

#include "data/GameTable.h"
#include "data/GatewayValue.h"
#include "data/GbkCharacters.h"
#include "platform/registry/RegistryValue.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace vellicor {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::size_t kBytesPerLine = 16;

void checkRows(int rowCount, std::span<const int> selectedRows) {
    if (rowCount < 0 || rowCount > kCurrentCapacity)
        throw std::invalid_argument("gateway count out of range");
    int previous = -1;
    for (int row : selectedRows) {
        if (row <= previous || row >= rowCount)
            throw std::invalid_argument("selected rows must be ascending rows of the list");
        previous = row;
    }
}

// The gateway value without its final NUL; the file writes that NUL as "00".
std::string valueBody(GameKind game, ExportScope scope, const CurrentGatewayTable& table,
                      int rowCount, std::span<const int> selectedRows, std::uint8_t defaultIndex) {
    std::string value;
    if (scope == ExportScope::All) {
        value = encodeGatewayValue(game, defaultIndex, table.data(), rowCount);
    } else {
        CurrentGatewayTable selected{};
        std::size_t count = 0;
        for (int row : selectedRows)
            selected[count++] = table[static_cast<std::size_t>(row)];
        // The first exported gateway becomes the default.
        value = encodeGatewayValue(game, 0, selected.data(), static_cast<int>(count));
    }
    value.pop_back();
    return value;
}

void appendHexLines(std::string& file, std::string_view body) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    for (std::size_t k = 1; k <= body.size(); ++k) {
        const auto byte = static_cast<unsigned char>(body[k - 1]);
        file.push_back(kHexDigits[byte >> 4]);
        file.push_back(kHexDigits[byte & 0x0F]);
        file.push_back(',');
        if (k % kBytesPerLine == 0) {
            file.push_back('\\');
            file.append(kCrLf);
        }
    }
    file.append("00");
    file.append(kCrLf);
}

// The address as the text of a REGEDIT4 string: '\\' and '"' escaped, the two bytes
// of a GBK character copied as they are (its second byte may be 0x5C). A lead byte
// without its trail byte has no character; a reader in code page 936 would pair it
// with the next byte, swallowing an escape or the closing quote, so it is written
// as '?', which is what such a reader makes of it. An address that would end the
// line early cannot be written and gives nothing.
std::optional<std::string> regeditStringText(std::string_view gbk) {
    std::string text;
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        const auto c = static_cast<unsigned char>(gbk[i]);
        if (c == '\r' || c == '\n' || c == '\0')
            return std::nullopt;
        if (gbkCharacterSize(gbk, i) == 2) {
            text.append(gbk.substr(i, 2));
            ++i;
        } else if (isGbkLeadByte(c)) {
            text.push_back('?');
        } else {
            if (c == '\\' || c == '"')
                text.push_back('\\');
            text.push_back(gbk[i]);
        }
    }
    return text;
}

void appendLine(std::string& file, std::string_view line) {
    file.append(line);
    file.append(kCrLf);
}

void appendStartValues(std::string& file, const GameFacts& facts, const CurrentGatewayTable& table,
                       int rowCount, std::uint8_t defaultIndex) {
    appendLine(file, "[HKEY_CURRENT_USER\\" + std::string(facts.installKey) + "]");
    appendLine(file, "\"CmdLine\"=\"-skiptobnet\"");
    if (defaultIndex >= rowCount)
        return; // no default gateway to start on
    const std::optional<std::string> address =
        regeditStringText(table[defaultIndex].Address.view());
    if (address)
        appendLine(file, "\"" + std::string(facts.startGatewayValue) + "\"=\"" + *address + "\"");
}

} // namespace

std::string buildRegExportFile(GameKind game, ExportScope scope, const CurrentGatewayTable& table,
                               int rowCount, std::span<const int> selectedRows,
                               std::uint8_t defaultIndex) {
    checkRows(rowCount, scope == ExportScope::Selected ? selectedRows : std::span<const int>{});
    const GameFacts& facts = gameFacts(game);

    std::string file;
    appendLine(file, "REGEDIT4");
    appendLine(file, "");
    appendLine(file, "[HKEY_CURRENT_USER\\" + std::string(facts.gatewayKey) + "]");
    file.append("\"" + std::string(facts.gatewayWriteName) + "\"=hex(" +
                std::to_string(RegMultiSz) + "):");
    appendHexLines(file, valueBody(game, scope, table, rowCount, selectedRows, defaultIndex));
    appendLine(file, "");
    if (scope == ExportScope::All) {
        if (!facts.startGatewayValue.empty())
            appendStartValues(file, facts, table, rowCount, defaultIndex);
        appendLine(file, "");
    }
    return file;
}

} // namespace vellicor
