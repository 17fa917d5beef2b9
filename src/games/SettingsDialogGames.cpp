// The game page's commands: changing a file, the registry repair, the build report.
#include "games/SettingsDialog.h"

#include "games/ApplyRegistryRepair.h"
#include "games/RegistryRepair.h"
#include "games/RegistryRepairTexts.h"
#include "games/War3BuildReport.h"
#include "games/War3GameFolder.h"
#include "platform/registry/Registry.h"
#include "platform/wine/GbkPath.h"
#include "platform/wine/WinePaths.h"
#include "ui/GbkText.h"
#include "ui/UserMessages.h"

#include <QLineEdit>
#include <QStringList>

namespace vellicor {

// The box shows the working copy afterwards, even when the dialog was cancelled.
void SettingsDialog::chooseGameFile(GameKind game) {
    const auto index = static_cast<std::size_t>(game);
    if (const std::optional<std::string> chosen =
            fileDialog_.chooseInstead(game, workingGameFiles_[index]))
        workingGameFiles_[index] = *chosen;
    gameFileEdits[index]->setText(fromGbk(workingGameFiles_[index]));
}

// The game's install entries point at the folder of its working file, as the game in the
// prefix names it. All values are written in one go or, when the registry refuses (Wine
// running), none.
void SettingsDialog::repairRegistry(GameKind game) {
    const QString caption = QString::fromUtf8(kRepairCaption);
    const std::string& file = workingGameFiles_[static_cast<std::size_t>(game)];
    if (!namesExistingFile(file)) {
        messages_.tell(QString::fromUtf8(kRepairNoGameFileText), caption);
        return;
    }
    const std::optional<std::string> windowsFile =
        WinePaths(registry_.prefixDir()).toWindowsPath(pathFromGbk(file));
    if (!windowsFile) {
        messages_.tell(QString::fromUtf8(kRepairNoWindowsPathText), caption);
        return;
    }
    const RegistryRepair repair = makeRegistryRepair(game, *windowsFile);
    if (!messages_.ask(QString::fromStdString(repairConfirmationText(repair.directory)), caption))
        return;
    if (applyRegistryRepair(repair, registry_) == RepairOutcome::FirstKeyNotOpened) {
        messages_.tell(QString::fromUtf8(kRepairKeyNotOpenedText),
                       QString::fromUtf8(kRepairFailedCaption));
        return;
    }
    messages_.tell(QString::fromUtf8(kRepairDoneText), caption);
}

// The report separates its lines by a lone CR, which a message box would not break at.
void SettingsDialog::showWar3BuildReport() {
    const War3BuildReport report = makeWar3BuildReport(findWar3GameFolder(
        workingGameFiles_[gkWarCraft3], registry_, WinePaths(registry_.prefixDir())));
    QStringList lines;
    for (const std::string& line : reportLines(report.text))
        lines << QString::fromStdString(line);
    messages_.tell(lines.join(QLatin1Char('\n')), QString::fromStdString(report.caption));
}

} // namespace vellicor
