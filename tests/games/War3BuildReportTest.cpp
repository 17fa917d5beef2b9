/*
 * Checks makeWar3BuildReport against folders of files that makeFile creates at given sizes, and
 * compares the report's caption and its lines as reportLines splits the text. The case table shows
 * the rules. The size of war3.exe picks R1, R2 or R0. The size of War3patch.mpq picks the version
 * line: no patch gives V100 and an unknown size gives an empty line. blizzard.ax can add AXMISSING
 * or AXSIZE, and the OFFICIAL and PvPGN loader lines appear only with R1. Further tests pin down
 * the carriage-return separator, the texts for a missing folder or war3.exe, the error for a file
 * that cannot be opened, and reportLines itself.
 */
#include "games/War3BuildReport.h"

#include "FakePrefix.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vellicor {
namespace {

const std::string R1 = "你的WarCraft III为正式光盘版(CloneCD)或Razor1911的破解版";
const std::string R2 = "你的WarCraft III为Deviance的破解版";
const std::string R0 = "你的WarCraft III的war3.exe大小不符!";
const std::string V100 = "版本号为1.00";
const std::string V101 = "版本号为1.01";
const std::string V101b = "版本号为1.01b";
const std::string AXMISSING = "缺少blizzard.ax!";
const std::string AXSIZE = "blizzard.ax大小不符!";
const std::string OFFICIAL = "如果你的是正式光盘版并有官方CDKEY，你可以上官方服务器";
const std::string LWC3 =
    "你有能上PvPGN的Loader:WC3.exe，如果你的是Razor1911破解版，用它可以上PvPGN建的服务器";
const std::string L100H = "你有能上PvPGN的Loader:W3L_100H.exe，如果你的是正式光盘版(CloneCD)，"
                          "用它可以上PvPGN建的服务器";
const std::string L101 = "你有能上PvPGN的Loader:W3L_101.exe，如果你的是正式光盘版(CloneCD)，"
                         "用它可以上PvPGN建的服务器";
const std::string LWARFORGE =
    "你有能上WarForge的Loader，用war3.exe -bnetd的命令行可以上WarForge"
    "建立的战网，注意你的war3.exe类型(CloneCD/Razor/Dev)要与服务器端要求相同";
const std::string NOLOADER = "你没有能上非官方服务器的Loader";

// The cases pair each size with its finding: kRetail gives R1, kDeviance R2, kPatch101 V101 and
// kPatch101b V101b. Both kAx and kAxWarForge pass as a blizzard.ax with no size line, and only
// kAxWarForge adds LWARFORGE.
constexpr std::uintmax_t kRetail = 713495, kDeviance = 637440, kPatch101 = 824218,
                         kPatch101b = 824221, kAx = 606208, kAxWarForge = 16384;

// One folder and the report it must give: what names the case, files lists the files to create,
// and lines holds the expected report lines in order.
struct ReportCase {
    const char* what;
    std::map<std::string, std::uintmax_t> files; // name -> size
    std::vector<std::string> lines;
};

// CTest names each case after this.
void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.what;
}

class War3BuildReportTest : public ::testing::TestWithParam<ReportCase> {};

// Each case starts from a fresh TempDir, so no file from another case can leak in. Every readable
// folder gets the same caption.
TEST_P(War3BuildReportTest, FindingsFromFileSizes) {
    test::TempDir folder;
    for (const auto& [name, size] : GetParam().files)
        test::makeFile(folder / name, size);
    const War3BuildReport report = makeWar3BuildReport(folder.path());
    EXPECT_EQ(report.caption, "版本信息");
    EXPECT_EQ(reportLines(report.text), GetParam().lines);
}

// Lines come in the report's order: build, version, blizzard.ax finding, OFFICIAL, then loaders.
// In retail_100_both_loaders_wrong_ax the 5-byte blizzard.ax puts AXSIZE between V100 and
// OFFICIAL, and at version 1.00 WC3.exe and W3L_100H.exe give lines while W3L_101.exe does not. At
// 1.01b only W3L_101.exe counts. With kAxWarForge, LWARFORGE replaces any PvPGN loader line. An
// unknown patch size gives an empty version line and NOLOADER even when all three loaders exist.
// The last case shows that file names match in any letter case.
INSTANTIATE_TEST_SUITE_P(
    Folders, War3BuildReportTest,
    ::testing::Values(
        ReportCase{"retail_100_with_100h_loader",
                   {{"war3.exe", kRetail}, {"blizzard.ax", kAx}, {"W3L_100H.exe", 1}},
                   {R1, V100, OFFICIAL, L100H}},
        ReportCase{"retail_without_loaders",
                   {{"war3.exe", kRetail}, {"blizzard.ax", kAx}},
                   {R1, V100, OFFICIAL, NOLOADER}},
        ReportCase{"retail_100_both_loaders_wrong_ax",
                   {{"war3.exe", kRetail},
                    {"blizzard.ax", 5},
                    {"WC3.exe", 0},
                    {"W3L_100H.exe", 0},
                    {"W3L_101.exe", 0}},
                   {R1, V100, AXSIZE, OFFICIAL, LWC3, L100H}},
        ReportCase{"retail_101b_no_ax",
                   {{"war3.exe", kRetail},
                    {"War3patch.mpq", kPatch101b},
                    {"W3L_101.exe", 0},
                    {"WC3.exe", 0}},
                   {R1, V101b, AXMISSING, OFFICIAL, L101}},
        ReportCase{
            "retail_101_warforge",
            {{"war3.exe", kRetail}, {"War3patch.mpq", kPatch101}, {"blizzard.ax", kAxWarForge}},
            {R1, V101, OFFICIAL, LWARFORGE}},
        ReportCase{"retail_unknown_patch_hides_pvpgn_loaders",
                   {{"war3.exe", kRetail},
                    {"War3patch.mpq", 100},
                    {"blizzard.ax", kAx},
                    {"WC3.exe", 0},
                    {"W3L_100H.exe", 0},
                    {"W3L_101.exe", 0}},
                   {R1, "", OFFICIAL, NOLOADER}},
        ReportCase{"deviance_warforge",
                   {{"war3.exe", kDeviance},
                    {"War3patch.mpq", kPatch101},
                    {"blizzard.ax", kAxWarForge},
                    {"W3L_101.exe", 0}},
                   {R2, V101, LWARFORGE}},
        ReportCase{"deviance_no_loader_line", {{"war3.exe", kDeviance}}, {R2, V100, AXMISSING}},
        ReportCase{
            "wrong_size_only_patch_and_ax",
            {{"war3.exe", 1}, {"War3patch.mpq", kPatch101b}, {"blizzard.ax", kAx}, {"WC3.exe", 0}},
            {R0, V101b}},
        ReportCase{"wrong_size_unknown_patch_ends_in_an_empty_line",
                   {{"war3.exe", 1}, {"War3patch.mpq", 1}, {"blizzard.ax", kAx}},
                   {R0, ""}},
        ReportCase{"wrong_size_warforge",
                   {{"war3.exe", 0}, {"blizzard.ax", kAxWarForge}},
                   {R0, V100, LWARFORGE}},
        ReportCase{"names_in_any_case",
                   {{"WAR3.EXE", kRetail},
                    {"war3Patch.MPQ", kPatch101},
                    {"Blizzard.AX", kAx},
                    {"w3l_101.EXE", 0}},
                   {R1, V101, OFFICIAL, L101}}),
    [](const auto& info) { return std::string(info.param.what); });

// W3L_100H.exe only has to exist. The four lines are joined by a lone \r, with no \n and no
// separator after the last line.
TEST(War3BuildReportTextTest, LinesAreSeparatedByALoneCarriageReturn) {
    test::TempDir folder;
    test::makeFile(folder / "war3.exe", kRetail);
    test::makeFile(folder / "blizzard.ax", kAx);
    test::makeFile(folder / "W3L_100H.exe");
    EXPECT_EQ(makeWar3BuildReport(folder.path()).text,
              R1 + "\r" + V100 + "\r" + OFFICIAL + "\r" + L100H);
}

// The same caption goes with all three texts; a directory named war3.exe counts as missing.
TEST(War3BuildReportTextTest, WithoutAFolderOrWar3ExeTheReportSaysSo) {
    test::TempDir folder;
    std::filesystem::create_directory(folder / "war3.exe"); // a folder is no file
    // No folder gives one text. A folder without a war3.exe file and a folder that does not exist
    // both give the other.
    const struct {
        std::optional<std::filesystem::path> folder;
        const char* text;
    } cases[] = {
        {std::nullopt, "请先指定游戏文件或修复注册表!"},
        {folder.path(), "无法找到游戏文件!"},
        {folder / "missing", "无法找到游戏文件!"},
    };
    for (const auto& c : cases) {
        const War3BuildReport report = makeWar3BuildReport(c.folder);
        EXPECT_EQ(report.text, c.text);
        EXPECT_EQ(report.caption, "无法检测版本信息");
    }
}

// A socket is there and no folder, yet no one can open it for reading, not even root.
TEST(War3BuildReportTextTest, AFileThatCannotBeOpenedStopsTheReport) {
    test::TempDir folder;
    test::makeFile(folder / "war3.exe", kRetail);
    const std::filesystem::path ax = folder / "blizzard.ax";
    // A bound Unix socket puts something at blizzard.ax's path that is no regular file, so the
    // report must throw a runtime_error whose message names that path.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array that also needs room for the terminating NUL, so a long temporary
    // path is stopped here before strcpy.
    ASSERT_LT(ax.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, ax.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    try {
        makeWar3BuildReport(folder.path());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(ax.string()), std::string::npos) << error.what();
    }
    ::close(listener);
}

// Only \r splits. A trailing \r or an empty text yields an empty last line, two \r in a row yield
// an empty line between them, and \n stays inside a line.
TEST(ReportLinesTest, SplitsAtEveryCarriageReturn) {
    EXPECT_EQ(reportLines("a\rb"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reportLines("a\r\rb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(reportLines("a\r"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(reportLines("a\nb"), (std::vector<std::string>{"a\nb"}));
    EXPECT_EQ(reportLines(""), (std::vector<std::string>{""}));
}

} // namespace
} // namespace vellicor
