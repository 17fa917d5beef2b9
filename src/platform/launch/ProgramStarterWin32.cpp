#include "platform/launch/ProgramStarterNative.h"

#include "platform/text/Utf8.h"
#include "platform/win32/Win32Error.h"

#include <windows.h>

#include <shellapi.h>

namespace vellicor::program_starter_native {

// The shell opens the file as Explorer would: a program, a batch file or a shortcut runs, any
// other file goes to its program; Wine and the desktop's opener are not needed. The file is
// handed over whole, never inside a command line, and starts in its own folder.
StartResult startFile(const std::filesystem::path& path, const std::filesystem::path&,
                      const std::string&, const std::string&) {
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

} // namespace vellicor::program_starter_native
