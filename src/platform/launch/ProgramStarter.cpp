#include "platform/launch/ProgramStarter.h"

#include "platform/SystemErrorText.h"
#include "platform/launch/DetachedProcess.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>
#include <utility>

namespace vellicor {

namespace {

constexpr std::array<std::string_view, 4> kWindowsExtensions = {".exe", ".com", ".bat", ".lnk"};
// Holds the batch file's quoted name for cmd, which expands it once and reads no operator in it.
constexpr std::string_view kBatchVariable = "VELLICOR_BATCH_FILE";

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

StartResult failed(std::string message) {
    return StartResult{false, std::move(message)};
}

} // namespace

ProgramStarter::ProgramStarter(std::filesystem::path winePrefix, std::string wineProgram,
                               std::string opener)
    : winePrefix_(std::move(winePrefix)), wineProgram_(std::move(wineProgram)),
      opener_(std::move(opener)) {}

bool ProgramStarter::isWindowsProgram(const std::filesystem::path& file) {
    const std::string extension = lowerAscii(file.extension().string());
    return std::find(kWindowsExtensions.begin(), kWindowsExtensions.end(), extension) !=
           kWindowsExtensions.end();
}

StartResult ProgramStarter::start(const std::filesystem::path& file) const {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(file, ec);
    if (ec || !std::filesystem::exists(path, ec) || std::filesystem::is_directory(path, ec))
        return failed("找不到文件：" + file.string());

    const bool windows = isWindowsProgram(path);
    const std::string& name = windows ? wineProgram_ : opener_;
    const auto program = findProgram(name);
    if (!program)
        return failed(windows ? "没有找到Wine（程序“" + name + "”），无法启动：" + path.string()
                              : "没有找到打开文件的程序“" + name + "”，无法打开：" + path.string());

    std::vector<std::string> env = environmentWith("WINEPREFIX", winePrefix_.string());
    std::vector<std::string> args{name, path.string()};
    const std::string extension = lowerAscii(path.extension().string());
    if (extension == ".bat") {
        // cmd would read a name between two % as a variable; nothing quotes that away.
        const std::string fileName = path.filename().string();
        if (std::count(fileName.begin(), fileName.end(), '%') > 1)
            return failed("批处理文件名中有两个或更多的“%”，cmd会把它们之间的文字当作环境变量，"
                          "无法按原名启动：" +
                          path.string() + "\n请给文件改名后再试。");
        // Run from its folder by its quoted name, so cmd parses neither the folder nor the name.
        args = {name, "cmd", "/c", "%" + std::string(kBatchVariable) + "%"};
        env = environmentWith(kBatchVariable, "\"" + fileName + "\"", env);
    } else if (extension == ".lnk") {
        // A shortcut needs the shell of the prefix, which runs its target with its own settings.
        args = {name, "start", "/unix", path.string()};
    }
    // An .exe or .com goes to Wine's loader by its Linux path as it is. The opener may hand a
    // file to Wine as well; it then finds the games' prefix too.
    const int error = startDetached(*program, args, env, path.parent_path());
    if (error != 0)
        return failed("无法启动" + path.string() + "：" + systemErrorText(error));
    return StartResult{true, {}};
}

} // namespace vellicor
