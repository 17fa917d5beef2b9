/*
 * Windows locations: environment variables first, then the shell's known folders, then a path
 * built from the home folder or the working folder.
 */
#include "platform/files/DataLocations.h"

#include <windows.h>

#include <shlobj.h>

namespace vellicor {

namespace {

std::filesystem::path knownFolder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    std::filesystem::path folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK)
        folder = path;
    // The shell API asks for the returned pointer to be freed even when the lookup fails; freeing
    // nullptr does nothing.
    CoTaskMemFree(path);
    return folder;
}

// The variable's value when it names an absolute folder.
std::filesystem::path absoluteFromEnvironment(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    if (value == nullptr || *value == L'\0')
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

} // namespace

std::filesystem::path homeDir() {
    if (auto home = absoluteFromEnvironment(L"USERPROFILE"); !home.empty())
        return home;
    if (auto home = knownFolder(FOLDERID_Profile); !home.empty())
        return home;
    return std::filesystem::current_path();
}

// %APPDATA%\Vellicor: the roaming folder, as the user's own files follow the user.
std::filesystem::path programDataDir() {
    auto appData = absoluteFromEnvironment(L"APPDATA");
    if (appData.empty())
        appData = knownFolder(FOLDERID_RoamingAppData);
    // With neither %APPDATA% nor the known folder, the usual roaming location under the home
    // folder is assumed.
    if (appData.empty())
        appData = homeDir() / "AppData" / "Roaming";
    return appData / "Vellicor";
}

} // namespace vellicor
