/*
 * Unit tests of parseCommandLine, which turns the words of a command line into a
 * ParsedCommandLine. In these tests its kind is Run, Help, Version or BadUsage, and it carries
 * either a request or an error text. Also tested are isCommandLineRun and prefixArgument, which
 * look at raw argc/argv to decide whether the command line runs and which prefix the window uses.
 * parse and Arguments both put "vellicor" in front as the program's name.
 */
#include "cli/CommandLineParser.h"
#include "cli/ChosenRegistry.h"
#include "cli/ProgramArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellicor {
namespace {

// The arguments are taken by value, so the name is inserted without touching the caller's list.
ParsedCommandLine parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "vellicor");
    return parseCommandLine(arguments);
}

TEST(CommandLineParserTest, NegativeTimeZonesAreArgumentsNotOptions) {
    // "-12" is taken as add's time-zone argument rather than as an option. "--game all" expands to
    // all three games in the order war3, d2, sc.
    const ParsedCommandLine parsed = parse({"add", "N", "-12", "a", "--game", "all", "--default"});
    ASSERT_EQ(parsed.kind, ParsedCommandLine::Kind::Run) << parsed.error;
    EXPECT_EQ(parsed.request.command, CliCommand::Add);
    EXPECT_EQ(parsed.request.arguments, (std::vector<std::string>{"N", "-12", "a"}));
    EXPECT_EQ(parsed.request.games, (std::vector<GameKind>{gkWarCraft3, gkDiablo2, gkStarCraft}));
    EXPECT_TRUE(parsed.request.makeDefault);
}

TEST(CommandLineParserTest, GamesAndPrefix) {
    struct Case {
        const char* game;
        std::vector<GameKind> games;
    };
    for (const Case& c :
         {Case{"war3", {gkWarCraft3}}, Case{"d2", {gkDiablo2}}, Case{"sc", {gkStarCraft}}}) {
        const ParsedCommandLine parsed = parse({"list", "--game", c.game, "--prefix=/p"});
        ASSERT_EQ(parsed.kind, ParsedCommandLine::Kind::Run) << c.game;
        EXPECT_EQ(parsed.request.games, c.games) << c.game;
        EXPECT_EQ(parsed.request.prefix, std::filesystem::path("/p"));
    }
    // Without --game, only WarCraft III is chosen.
    EXPECT_EQ(parse({"list"}).request.games, std::vector<GameKind>{gkWarCraft3});
}

TEST(CommandLineParserTest, BadUsageIsToldInChinese) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Each expected text needs only to appear somewhere in the error. --default with test and
    // --json with import are refused because those commands do not take those options.
    const Case cases[] = {
        {{}, "缺少命令"},
        {{"lsit"}, "未知命令：lsit"},
        {{"list", "--frob"}, "未知选项：frob"},
        {{"list", "--game"}, "选项 --game 缺少值"},
        {{"remove"}, "用法：vellicor remove 地址"},
        {{"test", "--default"}, "--default"},
        {{"import", "f.reg", "--json"}, "--json"},
        {{"list", "--game=diablo"}, "未知游戏：diablo"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = parse(c.arguments);
        EXPECT_EQ(parsed.kind, ParsedCommandLine::Kind::BadUsage) << c.message;
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
    }
}

TEST(CommandLineParserTest, WithoutPrefixesThereIsNoPrefixOption) {
    // With false as the second argument, --prefix is not an option and is reported as unknown,
    // while --game still parses.
    const ParsedCommandLine parsed =
        parseCommandLine({"vellicor", "list", "--prefix", "/p"}, false);
    EXPECT_EQ(parsed.kind, ParsedCommandLine::Kind::BadUsage);
    EXPECT_NE(parsed.error.find("未知选项：prefix"), std::string::npos) << parsed.error;
    EXPECT_EQ(parseCommandLine({"vellicor", "list", "--game", "sc"}, false).kind,
              ParsedCommandLine::Kind::Run);
}

// Help and version are returned even after a command, so "add --help" is not refused for missing
// arguments.
TEST(CommandLineParserTest, HelpAndVersionWinOverTheRest) {
    EXPECT_EQ(parse({"-h"}).kind, ParsedCommandLine::Kind::Help);
    EXPECT_EQ(parse({"add", "--help"}).kind, ParsedCommandLine::Kind::Help);
    EXPECT_EQ(parse({"--version"}).kind, ParsedCommandLine::Kind::Version);
}

// words owns the strings and argv points into their buffers, the way main receives them. words is
// not changed after argv is filled, so the pointers stay valid.
struct Arguments {
    std::vector<std::string> words;
    std::vector<char*> argv;
    explicit Arguments(std::vector<std::string> list) : words(std::move(list)) {
        words.insert(words.begin(), "vellicor");
        for (std::string& word : words)
            argv.push_back(word.data());
    }
    int argc() const { return static_cast<int>(argv.size()); }
};

TEST(ProgramArgumentsTest, TheFirstWordAfterOurOptionsChoosesTheCommandLine) {
    struct Case {
        std::vector<std::string> arguments;
        bool commandLine;
    };
    // The command line runs when the first word left after the program's own options and their
    // values is a word at all, even a misspelt command, or --help/--version. Bare options, or Qt's
    // own such as -platform, leave the run to the window. In "--prefix list", the word list is
    // taken as the prefix's value.
    const Case cases[] = {
        {{}, false},
        {{"list"}, true},
        {{"--prefix", "/p", "list"}, true},
        {{"--prefix=/p", "--game", "d2", "--json", "list"}, true},
        {{"--prefix", "/p"}, false},
        {{"--help"}, true},
        {{"--version"}, true},
        {{"lsit"}, true},
        {{"-platform", "offscreen"}, false},
        {{"--prefix", "list"}, false},
    };
    for (const Case& c : cases) {
        Arguments args(c.arguments);
        EXPECT_EQ(isCommandLineRun(args.argc(), args.argv.data()), c.commandLine)
            << ::testing::PrintToString(c.arguments);
    }
}

TEST(ProgramArgumentsTest, ThePrefixForTheWindowIsMadeAbsolute) {
    // The test is skipped where the registry does not support prefixes.
    if (!registryHasPrefixes())
        GTEST_SKIP() << "the registry has no prefixes here";
    Arguments joined({"--prefix=/games/wine"});
    EXPECT_EQ(prefixArgument(joined.argc(), joined.argv.data()),
              std::filesystem::path("/games/wine"));
    // Other options such as -style fusion are passed over. A relative value is resolved against
    // the current folder, and --prefix with no value gives nullopt.
    Arguments relative({"-style", "fusion", "--prefix", "wine"});
    EXPECT_EQ(prefixArgument(relative.argc(), relative.argv.data()),
              std::filesystem::current_path() / "wine");
    Arguments none({"--prefix"});
    EXPECT_EQ(prefixArgument(none.argc(), none.argv.data()), std::nullopt);
}

} // namespace
} // namespace vellicor
