/*
 * Picks the wine program that may talk to a Wine server already running for a prefix. The first
 * choice is wine or wine64 in the server executable's folder. Next is the wine on PATH, when a
 * wineserver beside it is the very same file. Otherwise the result is a refusal for the user that
 * names the prefix and the server, and says how to end it.
 */
#include "platform/registry/ServerWine.h"

#include "platform/text/Utf8.h"

#include <unistd.h>

namespace vellicor {

namespace {

bool isProgram(const std::filesystem::path& file) {
    std::error_code ec;
    // A regular file that this process may execute. Any filesystem error counts as no.
    return std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

bool isSameBuild(const std::filesystem::path& wine, const std::filesystem::path& serverExecutable) {
    std::error_code ec;
    // canonical follows links, so a wine on PATH that links into a build's folder is checked
    // against that folder. A path that cannot be resolved counts as another build.
    const auto resolved = std::filesystem::canonical(wine, ec);
    if (ec)
        return false;
    for (const char* name : {"wineserver", "wineserver64"})
        if (sameFile(resolved.parent_path() / name, serverExecutable))
            return true;
    return false;
}

} // namespace

ServerWine chooseServerWine(const std::filesystem::path& prefixDir,
                            const std::filesystem::path& serverExecutable,
                            const std::optional<std::filesystem::path>& pathWine) {
    const std::string prefix = utf8FromPath(prefixDir);
    const std::string whatToDo = "请先退出在这个前缀里运行的游戏和程序，再重试。";
    // An unknown server executable is refused at once, without trying its folder or PATH.
    if (serverExecutable.empty())
        return {
            {},
            "Wine 正在为前缀 " + prefix +
                " 运行，但看不到它的 wineserver 是哪个程序（它可能运行在沙盒里或属于另一个用户），"
                "无法确定该用哪个 wine 与它通信，为免写错，不写入。" +
                whatToDo};
    const auto folder = serverExecutable.parent_path();
    // wine is tried before wine64.
    for (const char* name : {"wine", "wine64"})
        if (isProgram(folder / name))
            return {folder / name, {}};
    if (pathWine && isSameBuild(*pathWine, serverExecutable))
        return {*pathWine, {}};
    const std::string server = utf8FromPath(serverExecutable);
    std::string refusal = "Wine 正在为前缀 " + prefix + " 运行，它的 wineserver 是 " + server +
                          "，但 " + utf8FromPath(folder) + " 中没有 wine";
    // The refusal says either that the wine on PATH belongs to another build or that PATH has no
    // wine.
    refusal += pathWine ? "，PATH 中的 " + utf8FromPath(*pathWine) + " 属于另一个 Wine 版本"
                        : "，PATH 中也没有 wine";
    refusal += "，无法与这个 Wine 通信，不写入。" + whatToDo + "（也可运行 WINEPREFIX=" + prefix +
               " " + server + " -k 结束它。）";
    return {{}, refusal};
}

} // namespace vellicor
