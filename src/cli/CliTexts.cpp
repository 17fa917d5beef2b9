/*
 * Builds every text the command line prints: the general and per-command help, the version line,
 * game names and words, gateway lines fit for a terminal, and failure messages. Help is assembled
 * from fixed text plus optional Wine-prefix parts, then passed once through withLimits, which
 * swaps placeholders such as {maxGateways} for numbers. Failure messages are layered: failureText
 * words the exception by its type, endSentence closes it with one full stop, and writeConsequence
 * adds what a refused write left stored.
 */
#include "cli/CliTexts.h"

#include "data/CurrentGateway.h"
#include "data/GameGatewayValues.h"
#include "data/GameTable.h"
#include "data/GatewayTables.h"
#include "data/IntegerText.h"
#include "data/ProgramVersion.h"
#include "platform/registry/RegistryError.h"
#include "platform/text/Gbk.h"

namespace vellicor {

namespace {

// An option and what it does, the text in the help's second column.
std::string optionLine(const std::string& option, const std::string& text) {
    // The second column starts at byte 28, two spaces plus 26; width counts bytes, so "--json" (6
    // bytes) gets 20 spaces, and an option of 26 bytes or more gets a single space so the columns
    // never run together.
    constexpr std::size_t kOptionWidth = 26;
    const std::size_t gap = option.size() < kOptionWidth ? kOptionWidth - option.size() : 1;
    return "  " + option + std::string(gap, ' ') + text + '\n';
}

// Each search resumes after the inserted value, so a value that itself contains name is not
// expanded again and the loop ends; a name absent from text leaves it unchanged.
void replaceAll(std::string& text, std::string_view name, const std::string& value) {
    for (std::size_t at = text.find(name); at != std::string::npos;
         at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
}

// The help names the rules' limits by name; their owners give the figures.
std::string withLimits(std::string text) {
    // Every help text passes through here last, so the figures shown always match the constants
    // the code enforces.
    replaceAll(text, "{timeZones}",
               std::to_string(kMinTimeZone) + " 到 " + std::to_string(kMaxTimeZone));
    replaceAll(text, "{addressBytes}", std::to_string(kAddressCapacity));
    replaceAll(text, "{maxGateways}", std::to_string(kMaxCurrentGateways));
    return text;
}

// Built from the game table on each call, so the --game line lists every game's word and names the
// default game's word.
std::string gameOption() {
    return optionLine("--game " + gameWords("|"),
                      "要处理的游戏（默认 " + gameKey(kDefaultGame) + "）");
}

} // namespace

// The four prefix-only pieces are empty strings when withPrefixes is false, so the Windows help
// omits the window line, --prefix, the prefixes command and the Wine note from the same text.
std::string commandLineHelp(bool withPrefixes) {
    const std::string window =
        withPrefixes
            ? "      vellicor                  不带命令时打开窗口（可加 --prefix 文件夹）\n"
            : "";
    const std::string prefix =
        withPrefixes
            ? "  --prefix 文件夹           Wine前缀（默认依次为 $WINEPREFIX、记住的前缀、\n"
              "                            ~/.wine、程序自己的文件夹）\n"
            : "";
    const std::string prefixes =
        withPrefixes
            ? "  prefixes                  列出找到的Wine前缀：来源、名称、游戏、架构、路径，\n"
              "                            正在使用的标有“当前”\n"
            : "";
    const std::string wine = withPrefixes ? "写入时在标准错误输出上写出所用的Wine前缀；"
                                            "Wine 正在运行时通过它读写注册表。\n"
                                          : "";
    return withLimits(
        "用法：vellicor <命令> [选项]\n" + window +
        "\n"
        "不打开窗口，编辑游戏在注册表中的Battle.net Gateway列表。\n"
        "\n"
        "命令：\n"
        "  list                      列出Gateway：名称、时区、地址，默认Gateway标有“默认”\n"
        "  add 名称 时区 地址        添加一个Gateway（时区为 {timeZones} 的整数）\n"
        "  remove 地址               删除该地址的Gateway\n"
        "  set-default 地址          把该地址的Gateway设为默认\n"
        "  export 文件.reg           把列表导出为注册表文件（REGEDIT4）\n"
        "  import 文件.reg           把注册表文件中的Gateway合并进列表，不删除已有的，并像\n"
        "                            regedit 一样采用文件中的默认Gateway；也可以是 reg add\n"
        "                            批处理文件（.bat、.cmd），只读取，不运行\n"
        "  test                      测试每个Gateway的连接（端口6112）；没有一个能连接时\n"
        "                            退出状态为 1\n" +
        prefixes +
        "\n"
        "选项：\n" +
        gameOption() + prefix +
        "  --json                    list、test、prefixes：以JSON输出（--game all 时为数组）\n"
        "  --default                 add：把添加的Gateway设为默认\n"
        "  --keep-default            import：保留列表原来的默认Gateway\n"
        "  --dry-run                 import：只显示将添加、跳过和超出上限的Gateway\n"
        "                            及文件中忽略的每一行，不写入\n"
        "  -h, --help                显示此帮助；命令后加 --help 显示该命令的帮助\n"
        "  --version                 显示版本\n"
        "\n"
        "地址已在列表中（不区分大小写）的Gateway不会重复添加；每个列表最多{maxGateways}"
        "个Gateway。\n" +
        wine +
        "负的时区可以直接写：vellicor add 名称 -5 地址\n"
        "退出状态：0 成功；1 操作被拒绝或失败（原因见标准错误输出）；2 用法错误。\n"
        "\n"
        "例：vellicor import server.reg --game all\n");
}

namespace {

// takesGame decides whether the --game line is added to a command's help; it is false only for
// prefixes.
struct CommandHelp {
    CliCommand command;
    const char* usage;
    const char* text; // what it does and its own options
    bool takesGame;
};

constexpr CommandHelp kCommandHelp[] = {
    {CliCommand::List, "vellicor list [--json]",
     "列出Gateway：名称、时区、地址，默认Gateway标有“默认”。名称中的控制字符\n"
     "（如 StarCraft 的颜色代码）写作 \\xNN。\n"
     "\n"
     "  --json                    以JSON输出，文字原样（--game all 时为数组）\n",
     true},
    {CliCommand::Add, "vellicor add 名称 时区 地址 [--default]",
     "添加一个Gateway。时区为 {timeZones} 的整数，负数可以直接写（vellicor add 名称 -5 地址）；\n"
     "名称和地址原样保存，不截断，地址最长 {addressBytes} 字节。地址已在列表中（不区分大小写）的\n"
     "Gateway不会重复添加；每个列表最多{maxGateways}个Gateway。\n"
     "\n"
     "  --default                 把添加的Gateway设为默认\n",
     true},
    {CliCommand::Remove, "vellicor remove 地址",
     "删除该地址（不区分大小写）的Gateway；删除的是默认Gateway时，默认改为它前面的一个。\n", true},
    {CliCommand::SetDefault, "vellicor set-default 地址",
     "把该地址（不区分大小写）的Gateway设为默认。\n", true},
    {CliCommand::Export, "vellicor export 文件.reg",
     "把列表导出为注册表文件（REGEDIT4），可用 regedit 或 vellicor import 导入。\n", true},
    {CliCommand::Import, "vellicor import 文件.reg [--dry-run] [--keep-default]",
     "把注册表文件中的Gateway合并进列表，不删除已有的，并像 regedit 一样采用文件中的\n"
     "默认Gateway。文件也可以是 reg add 批处理文件（.bat、.cmd），只读取，不运行。\n"
     "\n"
     "  --dry-run                 只显示将添加、跳过和超出上限的Gateway及文件中忽略的\n"
     "                            每一行，不写入\n"
     "  --keep-default            保留列表原来的默认Gateway\n",
     true},
    {CliCommand::Test, "vellicor test [--json]",
     "测试每个Gateway的连接（端口6112），时限为窗口设置中的连接超时。连接失败时写出原因\n"
     "（连接被拒绝、找不到主机名）。没有一个Gateway能连接时退出状态为 1。\n"
     "\n"
     "  --json                    以JSON输出：result 为 connected、timedOut、refused、\n"
     "                            nameNotFound 或 failed，ms 为连接时间\n",
     true},
    {CliCommand::Prefixes, "vellicor prefixes [--json]",
     "列出找到的Wine前缀：来源、名称、游戏、架构、路径，正在使用的标有“当前”。\n"
     "\n"
     "  --json                    以JSON输出\n",
     false},
};

} // namespace

// Finds the command's entry by linear search, and a command with no entry falls back to the full
// help. The common options follow the command's own text, with --game only where takesGame is set
// and --prefix only with prefixes, then withLimits fills the table texts' placeholders.
std::string commandHelp(CliCommand command, bool withPrefixes) {
    for (const CommandHelp& help : kCommandHelp) {
        if (help.command != command)
            continue;
        std::string text = std::string("用法：") + help.usage + " [选项]\n\n" + help.text;
        text += "\n通用选项：\n";
        if (help.takesGame)
            text += gameOption();
        if (withPrefixes)
            text += "  --prefix 文件夹           Wine前缀（默认依次为 $WINEPREFIX、记住的前缀、\n"
                    "                            ~/.wine、程序自己的文件夹）\n";
        text += "  -h, --help                显示此帮助（vellicor --help 列出所有命令）\n";
        return withLimits(text);
    }
    return commandLineHelp(withPrefixes);
}

std::string errorLine(const std::string& message) {
    return "vellicor: " + message + '\n';
}

std::string programVersion() {
    return "Vellicor " + std::string(kProgramVersion) + '\n';
}

// A kind outside 0..kGameCount-1 gives "?" rather than reaching gameFacts; gameKey does the same.
std::string gameName(GameKind game) {
    return game >= 0 && game < kGameCount ? std::string(gameFacts(game).name) : "?";
}

std::string gameKey(GameKind game) {
    return game >= 0 && game < kGameCount ? std::string(gameFacts(game).commandWord) : "?";
}

// Each table word is followed by the separator and the all-games word closes the list, so
// separator "|" with games a and b gives "a|b|all".
std::string gameWords(std::string_view separator) {
    std::string words;
    for (const GameFacts& facts : kGameTable)
        words.append(facts.commandWord).append(separator);
    return words.append(kAllGamesWord);
}

// GBK becomes UTF-8 before the scan, so multi-byte characters, whose bytes are all 0x80 or above,
// pass untouched; only bytes below 0x20 and 0x7F are escaped, 0x1B becoming \x1b in lowercase hex.
std::string terminalText(std::string_view gbk) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (const char c : gbkToUtf8(gbk)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xF];
        } else {
            text += c;
        }
    }
    return text;
}

// Each field is escaped on its own, so a tab inside a name comes out as \x09 and cannot be taken
// for one of the two separating tabs.
std::string gatewayLine(const CurrentGateway& gateway) {
    return terminalText(gateway.Name.view()) + '\t' + terminalText(gateway.TimeZone.view()) + '\t' +
           terminalText(gateway.Address.view());
}

namespace {

// InvalidType, and any kind the switch does not name, falls out of the switch to the generic
// wording carrying the error's own text.
std::string registryFailureText(const RegistryError& error) {
    switch (error.kind()) {
    case RegistryErrorKind::SetDataFailed:
        return "无法写入注册表";
    case RegistryErrorKind::GetDataFailed:
        return "无法读取注册表";
    case RegistryErrorKind::InvalidType:
        break;
    }
    return std::string("注册表数据有误（") + error.what() + "）";
}

} // namespace

// "无法写入注册表" becomes "无法写入注册表。", while text already ending in the full stop comes back unchanged,
// so it is never doubled.
std::string endSentence(std::string text) {
    constexpr std::string_view kFullStop = "。";
    if (!text.ends_with(kFullStop))
        text += kFullStop;
    return text;
}

// Registry errors get a wording by kind, plus "：reason" only when the reason is not empty;
// ConversionError is read as a bad default index in the list; any other exception, CliFailure
// included, gives its what() unchanged.
std::string failureText(const std::exception& error) {
    if (const auto* registry = dynamic_cast<const RegistryError*>(&error)) {
        std::string text = registryFailureText(*registry);
        if (!registry->reason().empty())
            text += "：" + registry->reason();
        return text;
    }
    if (dynamic_cast<const ConversionError*>(&error))
        return std::string("列表中的默认序号有误：") + error.what();
    return error.what();
}

// Any exception other than RegistryError, or one with nothing left written, yields
// kNothingWritten. Otherwise each leftover value is mapped to its game and the names joined with
// "、"; if no value maps to a game, a general sentence says part of the change could not be undone.
std::string writeConsequence(const std::exception& error) {
    const auto* registry = dynamic_cast<const RegistryError*>(&error);
    if (registry == nullptr || registry->leftWritten().empty())
        return std::string(kNothingWritten);
    std::string games;
    for (const RegistryValuePath& value : registry->leftWritten())
        if (const std::optional<GameKind> game = gameOfGatewayValue(value))
            games += (games.empty() ? "" : "、") + gameName(*game);
    return games.empty() ? "已写入的部分改动未能撤回。"
                         : games + " 的Gateway列表已写入，未能撤回。";
}

// Only lead and failure are closed with a full stop; the consequence is appended as given.
std::string failureMessage(const std::string& lead, const std::exception& error,
                           const std::string& consequence) {
    return endSentence(lead + failureText(error)) + consequence;
}

} // namespace vellicor
