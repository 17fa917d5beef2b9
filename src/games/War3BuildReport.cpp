/*
 * Builds a text report on a game folder from the sizes of files found in it. makeWar3BuildReport
 * first checks the folder and its war3.exe. reportFor then classifies the release by the size of
 * war3.exe and the patch by the size of War3patch.mpq, checks blizzard.ax, and lists the loader
 * files that apply. Lines are joined by lone CRs, and reportLines splits them apart again. File
 * names are matched ignoring case, and a file that is found but cannot be opened throws.
 */
#include "games/War3BuildReport.h"

#include "platform/files/ReadableFile.h"
#include "platform/wine/FileNames.h"

#include <cstdint>
#include <stdexcept>

namespace vellicor {

namespace {

constexpr const char* kCaption = "版本信息";
constexpr const char* kFailedCaption = "无法检测版本信息";
constexpr const char* kNoFolder = "请先指定游戏文件或修复注册表!";
constexpr const char* kNoWar3Exe = "无法找到游戏文件!";

constexpr const char* kRetail = "你的WarCraft III为正式光盘版(CloneCD)或Razor1911的破解版\r";
constexpr const char* kDeviance = "你的WarCraft III为Deviance的破解版\r";
constexpr const char* kWrongWar3Size = "你的WarCraft III的war3.exe大小不符!\r";
constexpr const char* kVersion100 = "版本号为1.00";
constexpr const char* kVersion101 = "版本号为1.01";
constexpr const char* kVersion101b = "版本号为1.01b";
constexpr const char* kAxMissing = "缺少blizzard.ax!";
constexpr const char* kAxWrongSize = "blizzard.ax大小不符!";
constexpr const char* kOfficial = "如果你的是正式光盘版并有官方CDKEY，你可以上官方服务器";
constexpr const char* kLoaderWc3 =
    "你有能上PvPGN的Loader:WC3.exe，如果你的是Razor1911破解版，用它可以上PvPGN建的服务器";
constexpr const char* kLoader100H = "你有能上PvPGN的Loader:W3L_100H.exe，"
                                    "如果你的是正式光盘版(CloneCD)，用它可以上PvPGN建的服务器";
constexpr const char* kLoader101 = "你有能上PvPGN的Loader:W3L_101.exe，"
                                   "如果你的是正式光盘版(CloneCD)，用它可以上PvPGN建的服务器";
constexpr const char* kLoaderWarForge =
    "你有能上WarForge的Loader，用war3.exe -bnetd的命令行可以上WarForge建立的战网，"
    "注意你的war3.exe类型(CloneCD/Razor/Dev)要与服务器端要求相同";
constexpr const char* kNoLoader = "你没有能上非官方服务器的Loader";

constexpr std::uintmax_t kRetailWar3Size = 713495;
constexpr std::uintmax_t kDevianceWar3Size = 637440;
constexpr std::uintmax_t kPatch101Size = 824218;
constexpr std::uintmax_t kPatch101bSize = 824221;
constexpr std::uintmax_t kStandardAxSize = 606208;
constexpr std::uintmax_t kWarForgeAxSize = 16384;

enum class Release { SizeMismatch, Retail, Deviance };
enum class Patch { V100, V101, V101b, Unrecognised };

// The size of a file as reading it finds it: one that is there but cannot be opened stops
// the report, as it would on Windows.
std::uintmax_t fileSizeOf(const std::filesystem::path& file) {
    const ReadableFile opened(file);
    if (!opened.ok())
        throw std::runtime_error("无法打开文件“" + file.string() + "”：" + opened.problem());
    // The size comes from the opened file's own info, not from the directory listing.
    return static_cast<std::uintmax_t>(opened.info().st_size);
}

// The game's file of that name (any case), when it exists and is no folder.
std::optional<std::filesystem::path> gameFile(const std::filesystem::path& folder,
                                              std::u16string_view name) {
    auto file = findEntryIgnoringCase(folder, name);
    // A folder with the searched name counts as missing, so it is never opened as a file.
    if (file && !isExistingFile(*file))
        file.reset();
    return file;
}

bool hasGameFile(const std::filesystem::path& folder, std::u16string_view name) {
    return gameFile(folder, name).has_value();
}

Release releaseOf(std::uintmax_t war3Size) {
    // Only exact sizes match; any other size, even a near one, is SizeMismatch.
    if (war3Size == kRetailWar3Size)
        return Release::Retail;
    if (war3Size == kDevianceWar3Size)
        return Release::Deviance;
    return Release::SizeMismatch;
}

Patch patchIn(const std::filesystem::path& folder) {
    const auto patch = gameFile(folder, u"War3patch.mpq");
    // With no patch file the game counts as 1.00; a patch file of any other size is Unrecognised
    // and adds no version text.
    if (!patch)
        return Patch::V100;
    switch (fileSizeOf(*patch)) {
    case kPatch101Size:
        return Patch::V101;
    case kPatch101bSize:
        return Patch::V101b;
    default:
        return Patch::Unrecognised;
    }
}

void appendLine(std::string& report, const char* line) {
    // The CR goes before the line, so each line appended here starts a new report line. The
    // release texts end in their own CR, which separates them from the version text.
    report += '\r';
    report += line;
}

std::string reportFor(const std::filesystem::path& folder, std::uintmax_t war3Size) {
    const Release release = releaseOf(war3Size);
    std::string report = release == Release::Retail     ? kRetail
                         : release == Release::Deviance ? kDeviance
                                                        : kWrongWar3Size;
    const Patch patch = patchIn(folder);
    switch (patch) {
    case Patch::V100:
        report += kVersion100;
        break;
    case Patch::V101:
        report += kVersion101;
        break;
    case Patch::V101b:
        report += kVersion101b;
        break;
    case Patch::Unrecognised:
        break;
    }

    const auto ax = gameFile(folder, u"blizzard.ax");
    // axSize is read only when the file exists; the 0 is never compared when ax is missing.
    const std::uintmax_t axSize = ax ? fileSizeOf(*ax) : 0;
    if (!ax)
        appendLine(report, kAxMissing);
    else if (axSize != kStandardAxSize && axSize != kWarForgeAxSize)
        appendLine(report, kAxWrongSize);

    // This counts the loader lines added; kNoLoader is added only for a retail release with a
    // count of zero.
    int loaders = 0;
    if (release == Release::Retail) {
        appendLine(report, kOfficial);
        // The loader files checked depend on the patch: two names for 1.00, one for 1.01 or 1.01b,
        // none when Unrecognised.
        if (patch == Patch::V100) {
            if (hasGameFile(folder, u"WC3.exe")) {
                appendLine(report, kLoaderWc3);
                ++loaders;
            }
            if (hasGameFile(folder, u"W3L_100H.exe")) {
                appendLine(report, kLoader100H);
                ++loaders;
            }
        } else if (patch == Patch::V101 || patch == Patch::V101b) {
            if (hasGameFile(folder, u"W3L_101.exe")) {
                appendLine(report, kLoader101);
                ++loaders;
            }
        }
    }
    // This check does not depend on the release: any war3.exe with blizzard.ax of kWarForgeAxSize
    // gets the line and counts as a loader.
    if (ax && axSize == kWarForgeAxSize) {
        appendLine(report, kLoaderWarForge);
        ++loaders;
    }
    if (loaders == 0 && release == Release::Retail)
        appendLine(report, kNoLoader);
    return report;
}

} // namespace

War3BuildReport makeWar3BuildReport(const std::optional<std::filesystem::path>& gameFolder) {
    // An empty path is treated like no folder at all.
    if (!gameFolder || gameFolder->empty())
        return {kNoFolder, kFailedCaption};
    const auto war3 = gameFile(*gameFolder, u"war3.exe");
    if (!war3)
        return {kNoWar3Exe, kFailedCaption};
    // fileSizeOf can throw here for a war3.exe that exists but cannot be opened, so no report is
    // returned.
    return {reportFor(*gameFolder, fileSizeOf(*war3)), kCaption};
}

// The result always has at least one element: empty text gives one empty line, "a\rb" gives "a"
// and "b", and a trailing CR gives a final empty line.
std::vector<std::string> reportLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\r', start);
        // When no CR is left, end is npos and the count end minus start runs past the text, so
        // substr takes the rest.
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

} // namespace vellicor
