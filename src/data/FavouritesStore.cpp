/*
 * Loads and saves the favourites file through the list file reader and writer, and renames a file
 * that fails to read aside. load has to run first when the file may be damaged: it sets
 * damagedFileInPlace_ when that rename fails, and save then refuses to write, so the damaged file
 * is never overwritten.
 */
#include "data/FavouritesStore.h"

#include "data/ListFile.h"
#include "platform/SystemErrorText.h"
#include "platform/files/DataLocations.h"
#include "platform/files/SafeRename.h"

#include <array>

namespace vellicor {

namespace {

// Gives local time as the "YYYYMMDD-HHMMSS" suffix for a damaged file's new name.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

// An error from status counts as no file, so a path that cannot be examined loads as empty
// favourites with no problem.
bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

} // namespace

std::filesystem::path favouritesFilePath() {
    return programDataDir() / "Gateway.list";
}

FavouritesStore::FavouritesStore(std::filesystem::path file) : file_(std::move(file)) {}

FavouritesLoad FavouritesStore::load() {
    FavouritesLoad result;
    // Reset on every load, so a later load of a sound file lifts save's refusal.
    damagedFileInPlace_ = false;
    if (!isFile(file_))
        return result;
    try {
        ListFileRead read = readListFile(file_);
        result.favourites = read.favourites;
        result.problem = read.problem;
    } catch (const ListFileError& error) {
        result.problem = error.what();
    }
    // A problem reported by the reader and a thrown ListFileError both move the file aside, and
    // the text that comes back is appended to the problem.
    if (!result.problem.empty())
        result.problem += setDamagedFileAside();
    return result;
}

std::string FavouritesStore::setDamagedFileAside() {
    std::filesystem::path wanted = file_;
    wanted += ".damaged-" + timeStamp();
    try {
        const auto movedTo = renameWithoutReplacing(file_, wanted);
        return "。原文件已保存为 \"" + movedTo.string() + "\"";
    } catch (const std::runtime_error& error) {
        damagedFileInPlace_ = true;
        return std::string("。") + error.what() + "；常用列表不会写入该文件";
    }
}

void FavouritesStore::save(const Favourites& favourites) {
    if (damagedFileInPlace_)
        throw ListFileError("不写入文件 \"" + file_.string() +
                            "\"：它已损坏，且无法改名保存，写入会覆盖它");
    std::error_code ec;
    if (file_.has_parent_path())
        std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec)
        throw ListFileError("无法创建文件夹 \"" + file_.parent_path().string() + "\"：" +
                            systemErrorText(ec.value()));
    writeListFile(file_, favourites);
}

} // namespace vellicor
