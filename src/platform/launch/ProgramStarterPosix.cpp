#include "platform/launch/ProgramStarterNative.h"

#include "platform/SystemErrorText.h"
#include "platform/launch/DetachedProcess.h"
#include "platform/text/AsciiCase.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace vellicor::program_starter_native {

namespace {

// Holds the batch file's quoted name for cmd, which expands it once and reads no operator in it.
constexpr std::string_view kBatchVariable = "VELLICOR_BATCH_FILE";

StartResult failed(std::string message) {
    return StartResult{false, std::move(message)};
}

} // namespace

StartResult startFile(const std::filesystem::path& path, const std::filesystem::path& winePrefix,
                      const std::string& wineProgram, const std::string& opener) {
    const bool windows = ProgramStarter::isWindowsProgram(path);
    const std::string& name = windows ? wineProgram : opener;
    const auto program = findProgram(name);
    if (!program)
        return failed(windows ? "没有找到Wine（程序“" + name + "”），无法启动：" + path.string()
                              : "没有找到打开文件的程序“" + name + "”，无法打开：" + path.string());

    std::vector<std::string> env = environmentWith("WINEPREFIX", winePrefix.string());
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

} // namespace vellicor::program_starter_native
