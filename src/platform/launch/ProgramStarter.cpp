#include "platform/launch/ProgramStarter.h"

#include "platform/SystemErrorText.h"
#include "platform/launch/DetachedProcess.h"

#include <system_error>
#include <utility>

namespace vellicor {

namespace {

StartResult failed(std::string message) {
    return StartResult{false, std::move(message)};
}

} // namespace

ProgramStarter::ProgramStarter(std::filesystem::path winePrefix, std::string wineProgram,
                               std::string opener)
    : winePrefix_(std::move(winePrefix)), wineProgram_(std::move(wineProgram)),
      opener_(std::move(opener)) {}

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

    // "start /unix" hands the file to the shell of the prefix, which runs a program, a batch
    // file through cmd, and a shortcut's target with the shortcut's own settings.
    const std::vector<std::string> args =
        windows ? std::vector<std::string>{name, "start", "/unix", path.string()}
                : std::vector<std::string>{name, path.string()};
    // The opener may hand a file to Wine as well; it then finds the games' prefix too.
    const std::vector<std::string> env = environmentWith("WINEPREFIX", winePrefix_.string());
    const int error = startDetached(*program, args, env, path.parent_path());
    if (error != 0)
        return failed("无法启动" + path.string() + "：" + systemErrorText(error));
    return StartResult{true, {}};
}

} // namespace vellicor
