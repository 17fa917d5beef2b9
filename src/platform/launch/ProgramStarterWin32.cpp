#include "platform/launch/ProgramStarter.h"

#include "platform/text/Utf8.h"
#include "platform/win32/Win32Error.h"

#include <windows.h>

#include <shellapi.h>

#include <utility>

namespace vellicor {

// Windows opens every file itself: Wine and the desktop's opener are not needed.
ProgramStarter::ProgramStarter(std::filesystem::path winePrefix, std::string wineProgram,
                               std::string opener)
    : winePrefix_(std::move(winePrefix)), wineProgram_(std::move(wineProgram)),
      opener_(std::move(opener)) {}

// The shell opens the file as Explorer would: a program, a batch file or a shortcut runs, any
// other file goes to its program. The file is handed over whole, never inside a command line,
// and starts in its own folder.
StartResult ProgramStarter::start(const std::filesystem::path& file) const {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(file, ec);
    if (ec || !std::filesystem::exists(path, ec) || std::filesystem::is_directory(path, ec))
        return StartResult{false, "找不到文件：" + utf8FromPath(file)};

    const std::wstring folder = path.parent_path().wstring();
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = path.c_str();
    info.lpDirectory = folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info))
        return StartResult{false,
                           "无法启动" + utf8FromPath(path) + "：" + win32ErrorText(GetLastError())};
    return StartResult{true, {}};
}

} // namespace vellicor
