/*
 * Turns the UTF-8 argument list into a ParsedCommandLine without touching the registry. CLI11
 * first reads the options and collects every other word in order; the first word is then looked up
 * as a command, the rest counted against its shape, and each flag checked against the commands
 * that accept it. Any problem becomes BadUsage with a message in the program's words.
 */
#include "cli/CommandLineParser.h"

#include "cli/CliTexts.h"
#include "data/GameTable.h"
#include "platform/text/Utf8.h"

#include <CLI/CLI.hpp>

#include <array>
#include <iterator>

namespace vellicor {

namespace {

struct CommandShape {
    const char* name;
    CliCommand command;
    int argumentCount;
    const char* usage;
};

// Each command's name, its exact number of positional arguments and the usage line shown when that
// count is wrong; prefixes is matched only when withPrefixes is set.
constexpr std::array<CommandShape, 8> kCommands{{
    {"list", CliCommand::List, 0, "vellicor list"},
    {"add", CliCommand::Add, 3, "vellicor add 名称 时区 地址"},
    {"remove", CliCommand::Remove, 1, "vellicor remove 地址"},
    {"set-default", CliCommand::SetDefault, 1, "vellicor set-default 地址"},
    {"export", CliCommand::Export, 1, "vellicor export 文件.reg"},
    {"import", CliCommand::Import, 1, "vellicor import 文件.reg"},
    {"test", CliCommand::Test, 0, "vellicor test"},
    {"prefixes", CliCommand::Prefixes, 0, "vellicor prefixes"},
}};

ParsedCommandLine badUsage(const std::string& error) {
    ParsedCommandLine parsed;
    parsed.kind = ParsedCommandLine::Kind::BadUsage;
    parsed.error = error;
    return parsed;
}

// An option as the user typed it, without its dashes and value: "--frob=1" is "frob".
std::string optionName(const std::string& arg) {
    // A word of dashes only is returned as typed.
    const std::size_t start = arg.find_first_not_of('-');
    if (start == std::string::npos)
        return arg;
    return arg.substr(start, arg.find('=') == std::string::npos ? std::string::npos
                                                                : arg.find('=') - start);
}

// The all-games word matches every table entry, so it yields all games in table order; any other
// word yields the one game it names, or nothing when none matches.
std::optional<std::vector<GameKind>> gamesNamed(const std::string& name) {
    std::vector<GameKind> games;
    for (const GameFacts& facts : kGameTable)
        if (name == facts.commandWord || name == kAllGamesWord)
            games.push_back(facts.game);
    if (games.empty())
        return std::nullopt;
    return games;
}

// The options as CLI11 reads them. A word such as "-5" is a positional argument there, as no
// option is named by a digit, so negative time zones need no quoting.
struct Options {
    CLI::App app;
    std::string game = gameKey(kDefaultGame);
    std::string prefix;
    std::vector<std::string> words;
    CLI::Option* gameOption;
    CLI::Option* prefixOption; // none where there are no prefixes
    CLI::Option* json;
    CLI::Option* makeDefault;
    CLI::Option* keepDefault;
    CLI::Option* dryRun;
    CLI::Option* help;
    CLI::Option* version;

    explicit Options(bool withPrefixes)
        : gameOption(app.add_option("--game", game)),
          prefixOption(withPrefixes ? app.add_option("--prefix", prefix) : nullptr),
          json(app.add_flag("--json")), makeDefault(app.add_flag("--default")),
          keepDefault(app.add_flag("--keep-default")), dryRun(app.add_flag("--dry-run")),
          help(nullptr), version(app.add_flag("--version")) {
        // Removing CLI11's own help flag and adding -h/--help as a plain flag lets help be
        // reported as Kind::Help after parsing instead of being thrown; allow_extras keeps unknown
        // options in remaining() so they can be named together.
        app.set_help_flag();
        help = app.add_flag("-h,--help");
        app.add_option("words", words);
        app.allow_extras();
        // With TakeLast a repeated option keeps its last value: --game sc --game d2 picks d2.
        gameOption->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        if (prefixOption)
            prefixOption->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
};

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments, bool withPrefixes) {
    // arguments must hold at least the program's word, which the reversed copy below leaves out.
    Options options(withPrefixes);
    // CLI11 takes the words last first, without the program.
    std::vector<std::string> reversed(arguments.rbegin(), std::prev(arguments.rend()));
    try {
        options.app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // A trailing --game or --prefix without a value gets a plainer message than CLI11's;
        // --prefix counts only where that option exists, and a size above one keeps the program's
        // own word from matching.
        for (const char* option : {"--game", "--prefix"})
            if (arguments.size() > 1 && arguments.back() == option &&
                options.app.get_option_no_throw(option))
                return badUsage(std::string("选项 ") + option + " 缺少值");
        return badUsage(std::string("选项有误：") + error.what());
    }
    // Unknown options are reported together by bare name, so --frob=1 and -x give "frob, x".
    const std::vector<std::string> unknown = options.app.remaining();
    if (!unknown.empty()) {
        std::string names;
        for (const std::string& arg : unknown)
            names += (names.empty() ? "" : ", ") + optionName(arg);
        return badUsage("未知选项：" + names);
    }
    ParsedCommandLine parsed;
    // Help is checked before version and before the command, so vellicor add --help shows add's
    // help without its arguments; an unknown first word, or prefixes on Windows, leaves helpFor
    // empty and the general help is printed.
    if (options.help->count() > 0) {
        parsed.kind = ParsedCommandLine::Kind::Help;
        if (!options.words.empty())
            for (const CommandShape& candidate : kCommands)
                if (options.words.front() == candidate.name &&
                    (withPrefixes || candidate.command != CliCommand::Prefixes))
                    parsed.helpFor = candidate.command;
        return parsed;
    }
    if (options.version->count() > 0) {
        parsed.kind = ParsedCommandLine::Kind::Version;
        return parsed;
    }

    std::vector<std::string>& words = options.words;
    if (words.empty())
        return badUsage("缺少命令");
    const std::string name = words.front();
    words.erase(words.begin());
    const CommandShape* shape = nullptr;
    for (const CommandShape& candidate : kCommands)
        if (name == candidate.name && (withPrefixes || candidate.command != CliCommand::Prefixes))
            shape = &candidate;
    if (!shape)
        return badUsage("未知命令：" + name);
    // The count is exact: vellicor add name -5 addr passes with three words, while a fourth word
    // is refused with the usage line.
    if (static_cast<int>(words.size()) != shape->argumentCount)
        return badUsage(std::string("参数个数不对。用法：") + shape->usage);

    CliRequest& request = parsed.request;
    request.command = shape->command;
    request.arguments = words;
    const auto games = gamesNamed(options.game);
    if (!games)
        return badUsage("未知游戏：" + options.game + "（可用 " + gameWords("、") + "）");
    request.games = *games;
    // An empty --prefix value counts as given but is refused here.
    if (options.prefixOption && options.prefixOption->count() > 0) {
        if (options.prefix.empty())
            return badUsage("选项 --prefix 缺少值");
        request.prefix = pathFromUtf8(options.prefix);
    }
    request.json = options.json->count() > 0;
    request.makeDefault = options.makeDefault->count() > 0;
    request.keepDefault = options.keepDefault->count() > 0;
    request.dryRun = options.dryRun->count() > 0;
    // Flags are checked in this order; --default is allowed for import as well as add, and the
    // clash of --default with --keep-default is reached only for import, since --keep-default
    // elsewhere is refused first.
    const bool takesDefault =
        request.command == CliCommand::Add || request.command == CliCommand::Import;
    if (request.json && request.command != CliCommand::List &&
        request.command != CliCommand::Prefixes && request.command != CliCommand::Test)
        return badUsage("选项 --json 只用于 list、test 和 prefixes");
    if (request.makeDefault && !takesDefault)
        return badUsage("选项 --default 只用于 add 和 import");
    if (request.keepDefault && request.command != CliCommand::Import)
        return badUsage("选项 --keep-default 只用于 import");
    if (request.keepDefault && request.makeDefault)
        return badUsage("选项 --default 和 --keep-default 不能同时使用");
    if (request.dryRun && request.command != CliCommand::Import)
        return badUsage("选项 --dry-run 只用于 import");
    parsed.kind = ParsedCommandLine::Kind::Run;
    return parsed;
}

} // namespace vellicor
