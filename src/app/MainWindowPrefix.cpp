#include "app/MainWindow.h"

#include "app/PrefixDialog.h"
#include "app/PrefixSearchThread.h"
#include "app/PrefixTexts.h"
#include "data/PrefixChoiceStore.h"
#include "platform/files/DataLocations.h"
#include "platform/registry/Registry.h"
#include "tester/ConnectionTests.h"
#include "ui/UserMessages.h"

// Which Wine prefix the window edits: shown in the title, chosen and switched here.
namespace vellicor {

namespace {

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    return a.lexically_normal() == b.lexically_normal();
}

} // namespace

// The choice is remembered even when it is the prefix already edited, since the user may have
// reached it through $WINEPREFIX or the command line.
void MainWindow::choosePrefix() {
    const std::optional<std::filesystem::path> choice = askForPrefix();
    if (!choice)
        return;
    const std::filesystem::path chosen = *choice;
    if (!sameFolder(chosen, registry_->prefixDir()))
        switchPrefix(chosen);
    PrefixChoiceStore().save(chosen);
    const std::optional<std::filesystem::path> variable = winePrefixVariable();
    if (variable && !sameFolder(*variable, chosen))
        messages().tell(
            QStringLiteral(
                "已记住所选的Wine前缀。\n但环境变量WINEPREFIX已设置为“%1”，"
                "它优先于记住的选择：在它仍设置时重新启动本程序，编辑的将是它所指的前缀。")
                .arg(prefixPathText(*variable)),
            QStringLiteral("选择Wine前缀"));
}

// The dialog opens at once and the prefixes fill it when found, so it can be cancelled (and a
// signal end the program) while others' files are read. The search has ended when this returns.
std::optional<std::filesystem::path> MainWindow::askForPrefix() {
    PrefixDialog dialog(registry_->prefixDir(), *environment_.folderDialogs, messages(), this);
    const PrefixSearchThread search(
        &dialog, [this, &dialog](std::vector<FoundPrefix> prefixes, std::string failure) {
            dialog.showPrefixes(std::move(prefixes));
            if (!failure.empty())
                messages().showError(QString::fromStdString(failure));
        });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenPrefix();
}

// Each step as at start-up: a failed one is reported and the later ones still run, so the window
// never shows one prefix's list while editing another's.
void MainWindow::switchPrefix(const std::filesystem::path& prefix) {
    tests_->currentListReplaced();
    guarded([this] { writeSettings(); });
    registry_->closeKey();
    registry_->switchPrefix(prefix);
    watchRegistry();
    showTitle();
    guarded([this] { restoreSettings(); });
    registry_->closeKey();
    switchGame(false);
    guarded([this] { showFavouriteCategory(); });
}

} // namespace vellicor
