/*
 * Turns what a registry file reader reports, line by line, into a RegFileContent: each game's
 * gateway list, Diablo II's BNETIP, and a UTF-8 note with its line number for everything else.
 * currentUserKey classifies a key path once per key line. setValue and deleteValue then use that
 * key and the value's name to decide, through gatewayGame, whether a value is a gateway list,
 * BNETIP or only noted. Each value line bumps valuesRead_ for setsAnything, and take moves the
 * collected content out, so it belongs after the last line.
 */
#include "data/RegFileContentBuilder.h"

#include "data/GameTable.h"
#include "data/GatewayValue.h"
#include "data/GbkCharacters.h"
#include "data/IntegerText.h"
#include "platform/registry/RegistryValue.h"
#include "platform/text/Gbk.h"

#include <limits>

namespace vellicor {

namespace {

bool isTextType(unsigned type) {
    return type == RegSz || type == RegExpandSz || type == RegMultiSz;
}

// Rejoins the non-empty components with single backslashes, so `A\\B\` becomes `A\B`. The min
// calls keep a missing backslash (npos) and the final component from running past the end.
std::string normalKeyPath(std::string_view path) {
    std::string normal;
    while (!path.empty()) {
        const std::size_t end = std::min(path.find('\\'), path.size());
        if (end > 0)
            normal.append(normal.empty() ? "" : "\\").append(path.substr(0, end));
        path.remove_prefix(std::min(end + 1, path.size()));
    }
    return normal;
}

// An empty name is the key's default value, written "@" in a file.
std::string valueText(const std::string& name) {
    return name.empty() ? std::string("默认值 @") : "值 \"" + gbkToUtf8(name) + "\"";
}

} // namespace

// The subtraction is done in long long so that a base taken from a large index cannot overflow
// int. For example, with a base of 1 and 5 rows, "3" gives row 2, while "0" or "6" give nullopt.
std::optional<int> fileDefaultRow(GameKind game, std::string_view indexElement, int rowCount) {
    const long long row =
        static_cast<long long>(strToInt(indexElement)) - gameFacts(game).defaultIndexBase;
    if (row < 0 || row >= rowCount)
        return std::nullopt;
    return static_cast<int>(row);
}

RegFileKey RegFileContentBuilder::currentUserKey(std::string_view keyPath) {
    const std::string path = normalKeyPath(keyPath);
    RegFileKey key = RegFileKey::Other;
    // A key may be the gateway key of several games, so each match ORs in that game's bit. The key
    // starts as Other, so a path no game uses stays Other.
    for (const GameFacts& facts : kGameTable) {
        const std::uint32_t bit = 1u << facts.game;
        if (gbkEqualIgnoringAsciiCase(path, facts.gatewayKey))
            key.gatewayListsOf |= bit;
        if (facts.installRoot == RootKey::CurrentUser &&
            gbkEqualIgnoringAsciiCase(path, facts.installKey))
            key.installEntriesOf |= bit;
    }
    return key;
}

void RegFileContentBuilder::note(int line, const std::string& what) {
    content_.ignored.push_back("第 " + std::to_string(line) + " 行：" + what);
}

void RegFileContentBuilder::foreignKey(int line, std::string_view keyText) {
    note(line, "注册表项 [" + gbkToUtf8(keyText) + "]");
}

void RegFileContentBuilder::ignoredLine(int line, const std::string& what) {
    note(line, what);
}

void RegFileContentBuilder::unreadableValue(int line, RegFileKey key,
                                            const std::optional<std::string>& name,
                                            const std::string& why) {
    std::string what = "无法读取（" + why + "）";
    // The note mentions the gateway list only when the name would have been one in this key.
    if (name && gatewayGame(key, *name))
        what += "，这一行的Gateway列表 \"" + gbkToUtf8(*name) + "\" 未采用";
    note(line, what);
}

std::optional<GameKind> RegFileContentBuilder::gatewayGame(RegFileKey key,
                                                           std::string_view name) const {
    for (const GameFacts& facts : kGameTable)
        if (key.holdsGatewayListOf(facts.game) &&
            gbkEqualIgnoringAsciiCase(name, facts.gatewayWriteName))
            return facts.game;
    return std::nullopt;
}

void RegFileContentBuilder::setValue(int line, RegFileKey key, const std::string& name,
                                     unsigned type, const std::string& data) {
    // Counted even when the value ends up only noted, so a file of unrelated values still sets
    // something.
    ++valuesRead_;
    if (key == RegFileKey::None) {
        note(line, valueText(name) + " 不属于任何可用的注册表项");
        return;
    }
    // Gateway names are tried before BNETIP, and a DWORD under a gateway name is noted rather than
    // taken.
    if (const auto game = gatewayGame(key, name)) {
        if (type == RegDword)
            note(line, valueText(name) + " 是 DWORD，不是Gateway列表，未采用");
        else
            setGatewayList(line, *game, name, data);
        return;
    }
    const std::string_view bnetIp = gameFacts(gkDiablo2).startGatewayValue;
    if (key.holdsInstallEntriesOf(gkDiablo2) && gbkEqualIgnoringAsciiCase(name, bnetIp)) {
        if (isTextType(type))
            content_.diablo2BnetIp = data.substr(0, data.find('\0'));
        else
            note(line, "\"" + std::string(bnetIp) + "\" 不是字符串，已忽略");
        return;
    }
    note(line, valueText(name));
}

void RegFileContentBuilder::setGatewayList(int line, GameKind game, const std::string& name,
                                           const std::string& data) {
    // No row limit is applied here; the default is checked against the walked rows themselves.
    GatewayValueRecords walked = walkGatewayValue(data, std::numeric_limits<int>::max());
    RegFileGatewayList list;
    list.line = line;
    if (walked.index) {
        try {
            list.defaultRow =
                fileDefaultRow(game, *walked.index, static_cast<int>(walked.records.size()));
        } catch (const ConversionError&) {
            note(line, "Gateway列表 \"" + gbkToUtf8(name) + "\" 的默认序号 \"" +
                           gbkToUtf8(*walked.index) + "\" 不是整数，未采用");
            // A non-integer index discards this list, and any list taken earlier for the game
            // stays.
            return;
        }
    }
    list.gateways = std::move(walked.records);
    // A later list for the same game replaces an earlier one.
    content_.gatewayLists[static_cast<std::size_t>(game)] = std::move(list);
}

void RegFileContentBuilder::deleteValue(int line, RegFileKey key, const std::string& name) {
    ++valuesRead_;
    // Deletions are never carried out, only noted.
    if (key != RegFileKey::None && gatewayGame(key, name))
        note(line, "删除值 \"" + gbkToUtf8(name) + "\" 的指令被忽略");
    else
        note(line, "删除" + valueText(name) + " 的指令被忽略");
}

} // namespace vellicor
