/*
 * Chooses a game file through the open-file dialog and returns the choice as GBK text. The dialog
 * starts in the folder the game's registry key records as installed, or else in the prefix's
 * drive_c. The folder and the last file name are kept in members between calls.
 */
#include "games/GameFileDialog.h"

#include "games/InstallFolder.h"
#include "platform/registry/Registry.h"
#include "platform/wine/FileNames.h"
#include "platform/wine/GbkPath.h"
#include "platform/wine/WinePaths.h"
#include "ui/FileDialogs.h"
#include "ui/GbkText.h"
#include "ui/QtPaths.h"
#include "ui/UserMessages.h"

#include <filesystem>

namespace vellicor {

// Pairs of a description and its patterns, separated by '|'.
const QString GameFileDialog::kFilter =
    QStringLiteral("所有支持格式(*.exe,*.com,*.bat,*.lnk)|*.exe;*.com;*.bat;*.lnk|"
                   "可执行文件(*.exe,*.com,*.bat)|*.exe;*.com;*.bat|"
                   "快捷方式(*.lnk)|*.lnk");

bool namesExistingFile(std::string_view gameFileGbk) {
    // An empty name is rejected before any path is formed from it.
    return !gameFileGbk.empty() && isExistingFile(pathFromGbk(gameFileGbk));
}

GameFileDialog::GameFileDialog(Registry& registry, FileDialogs& fileDialogs, UserMessages& messages)
    : registry_(registry), fileDialogs_(fileDialogs), messages_(messages) {}

std::optional<std::string> GameFileDialog::chooseToRun(GameKind game) {
    openInInstallFolder(game);
    return show();
}

std::optional<std::string> GameFileDialog::chooseInstead(GameKind game,
                                                         std::string_view currentGbk) {
    if (namesExistingFile(currentGbk)) {
        fileName_ = fromGbk(currentGbk);
    } else {
        fileName_.clear();
        openInInstallFolder(game);
    }
    return show();
}

// A key that cannot be opened leaves the folder as it was; an empty or unknown "InstallPath"
// gives the platform's default folder.
void GameFileDialog::openInInstallFolder(GameKind game) {
    const InstallFolderLookup lookup =
        lookUpInstallFolder(game, registry_, WinePaths(registry_.prefixDir()));
    // A key that could not be opened keeps the folder from an earlier call.
    if (!lookup.keyOpened)
        return;
    initialDirectory_ = lookup.folder ? qtFromPath(*lookup.folder) : QString();
}

// Without an install folder the games live somewhere in the prefix's drive C.
QString GameFileDialog::startFolder() const {
    if (!initialDirectory_.isEmpty())
        return initialDirectory_;
    const std::filesystem::path driveC = registry_.prefixDir() / "drive_c";
    std::error_code error;
    // The error_code overload lets a missing or unreadable prefix yield an empty folder instead of
    // throwing.
    return std::filesystem::is_directory(driveC, error) ? qtFromPath(driveC) : QString();
}

std::optional<std::string> GameFileDialog::show() {
    OpenFileRequest request;
    request.filter = kFilter;
    request.initialDirectory = startFolder();
    request.fileName = fileName_;
    request.mustExist = true;
    const std::optional<QString> chosen = fileDialogs_.openFileName(request);
    if (!chosen)
        return std::nullopt;
    // The chosen name is remembered before the GBK check, so a refused file is offered again next
    // time.
    fileName_ = *chosen;
    const std::filesystem::path path = pathFromQt(*chosen);
    // An empty refusal means the path can be written in GBK.
    const std::string refusal = gbkPathRefusal(path);
    if (!refusal.empty()) {
        messages_.tell(QString::fromStdString(refusal), QStringLiteral("Vellicor"));
        return std::nullopt;
    }
    return pathToGbk(path);
}

} // namespace vellicor
