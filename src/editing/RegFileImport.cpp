/*
 * Runs a .reg import from choosing the file to reporting the result. The file is read away from
 * the window thread, and previewOf plans each game's merge. The dialog then lets the user pick
 * games and choose whose default gateway to keep. Each chosen game is merged into either the list
 * on screen or its stored list. Failures for other games are collected into one error box. A
 * refused save of the current list is held back and rethrown only after every chosen game has been
 * tried and the results shown.
 */
#include "editing/RegFileImport.h"

#include "data/CurrentList.h"
#include "data/GameTable.h"
#include "data/GatewayImportFile.h"
#include "data/GatewayListImport.h"
#include "data/ImportPreviewTexts.h"
#include "data/RegFileError.h"
#include "data/StoredGatewayLists.h"
#include "editing/EditingView.h"
#include "editing/RegFileImportDialog.h"
#include "ui/AwayFromWindowThread.h"
#include "ui/ErrorText.h"
#include "ui/FileDialogs.h"
#include "ui/QtPaths.h"
#include "ui/UserMessages.h"

#include <QApplication>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace vellicor {

namespace {

// Skipped and left-out rows are counted together as skipped, and the left-out share is named only
// when the limit cut some off. For example, 3 added, 2 skipped and 1 left out gives "3 added, 3
// skipped", with a note that 1 was over the limit.
QString doneLine(GameKind game, const GatewayImportPlan& plan) {
    QString line = QStringLiteral("%1：添加 %2 个，跳过 %3 个")
                       .arg(QString::fromLatin1(gameFacts(game).name))
                       .arg(plan.added.size())
                       .arg(plan.skipped.size() + plan.leftOut.size());
    if (!plan.leftOut.empty())
        line += QStringLiteral("（其中 %1 个超出99个的上限）").arg(plan.leftOut.size());
    return line;
}

} // namespace

RegFileImport::RegFileImport(CurrentList& list, Registry& registry, EditingView& view,
                             FileDialogs& fileDialogs, UserMessages& messages)
    : list_(list), registry_(registry), view_(view), fileDialogs_(fileDialogs),
      messages_(messages) {}

void RegFileImport::importRegFile() {
    OpenFileRequest request;
    request.kind = QString::fromLatin1(kRegistryFileKind);
    request.filter =
        QStringLiteral("服务器文件(*.reg *.bat *.cmd)|*.reg;*.bat;*.cmd|"
                       "注册表文件(*.reg)|*.reg|reg add 批处理文件(*.bat *.cmd)|*.bat;*.cmd");
    request.initialDirectory = directory_;
    const std::optional<QString> chosen = fileDialogs_.openFileName(request);
    if (!chosen)
        return;
    // The folder is remembered even when reading fails below, so the next open dialog starts where
    // this file is.
    directory_ = QFileInfo(*chosen).absolutePath();

    RegFileContent content;
    try {
        const std::filesystem::path file = pathFromQt(*chosen);
        // Only a RegFileError is caught here; it is shown to the user and ends the import. Other
        // exceptions pass on to the caller.
        content = awayFromWindowThread([&file] { return readGatewayImportFile(file); });
    } catch (const RegFileError& error) {
        messages_.showError(QString::fromUtf8(error.what()));
        return;
    }
    const RegFileImportPreview preview = previewOf(content, *chosen);
    // When the file holds no game's list, nothing can be imported, so the dialog is skipped and
    // the user sees the file's notes instead.
    if (std::none_of(preview.games.begin(), preview.games.end(),
                     [](const GameImportPreview& game) { return game.inFile; })) {
        QString text =
            QStringLiteral("文件中没有WarCraft III、Diablo II或StarCraft的Gateway列表。");
        // A message box holds the first lines; the rest are counted.
        constexpr qsizetype kNotesShown = 20;
        // For example, with 25 notes the first 20 are listed and a final line says 5 more were
        // ignored.
        if (!preview.notes.isEmpty())
            text +=
                QLatin1Char('\n') + preview.notes.first(std::min(kNotesShown, preview.notes.size()))
                                        .join(QLatin1Char('\n'));
        if (preview.notes.size() > kNotesShown)
            text += QStringLiteral("\n……另有 %1 行被忽略").arg(preview.notes.size() - kNotesShown);
        messages_.tell(text, QStringLiteral("导入注册表文件"));
        return;
    }

    RegFileImportDialog dialog(preview, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return;
    QStringList done;
    QStringList failures;
    std::exception_ptr currentListRefused;
    // Each game is tried on its own, so one failure does not stop the rest. A done line is added
    // only when that game's import returns.
    for (const GameKind game : dialog.chosenGames()) {
        try {
            done << doneLine(game,
                             game == list_.game()
                                 ? importIntoCurrentList(content, dialog.takesFileDefault())
                                 : importIntoStoredList(game, content, dialog.takesFileDefault()));
        } catch (const std::exception& error) {
            // There is only one current game, so at most one exception is held for the final
            // rethrow. Every other game's failure becomes a text line prefixed with its name.
            if (game == list_.game())
                currentListRefused = std::current_exception();
            else
                failures << QStringLiteral("%1：%2").arg(QString::fromLatin1(gameFacts(game).name),
                                                         errorBoxText(error));
        }
    }
    if (!done.isEmpty())
        messages_.tell(QStringLiteral("导入完成。\n") + done.join(QLatin1Char('\n')),
                       QStringLiteral("导入注册表文件"));
    if (!failures.isEmpty())
        messages_.showError(failures.join(QLatin1Char('\n')));
    // The window shows the stored list again and says the change was not saved.
    if (currentListRefused)
        std::rethrow_exception(currentListRefused);
}

// The current game is planned on the list shown; the others on their stored lists, read
// without writing anything.
RegFileImportPreview RegFileImport::previewOf(const RegFileContent& content,
                                              const QString& fileName) {
    // Each game in the file gets two plans, one keeping the list's default and one taking the
    // file's, so the dialog can switch between them without replanning. A game whose list cannot
    // be read gets only its reason in unavailable, and no plans.
    RegFileImportPreview preview;
    preview.fileName = fileName;
    for (const std::string& note : importFileNotes(content))
        preview.notes << QString::fromStdString(note);
    for (int index = 0; index < kGameCount; ++index) {
        const auto game = static_cast<GameKind>(index);
        GameImportPreview& entry = preview.games[static_cast<std::size_t>(index)];
        const auto& file = content.gatewayLists[static_cast<std::size_t>(index)];
        entry.inFile = file.has_value();
        if (!file)
            continue;
        CurrentGatewayTable table{};
        int count = 0;
        if (game == list_.game()) {
            // The list on screen is used as it stands rather than read again; if it never loaded,
            // the import is refused for that game.
            if (!list_.isLoaded()) {
                entry.unavailable = QStringLiteral("当前列表未能读取，不能导入");
                continue;
            }
            table = list_.records();
            count = list_.count();
            entry.defaultIndex = list_.defaultIndex();
        } else {
            try {
                // A read failure here only marks this game unavailable; the other games are still
                // previewed.
                count = readGatewayList(registry_, game, table, entry.defaultIndex,
                                        KeyOpening::ExistingOnly)
                            .rowCount;
            } catch (const std::exception& error) {
                entry.unavailable = QStringLiteral("列表未能读取（%1）").arg(errorBoxText(error));
                continue;
            }
        }
        // The first pass fills keepingDefault and the second fills takingFileDefault, both from
        // the same table, count and default.
        for (const bool takeDefault : {false, true})
            (takeDefault ? entry.takingFileDefault : entry.keepingDefault) = planGatewayImport(
                table, count, entry.defaultIndex, file->gateways, file->defaultRow, takeDefault);
    }
    return preview;
}

GatewayImportPlan RegFileImport::importIntoCurrentList(const RegFileContent& content,
                                                       bool takeFileDefault) {
    // The dialog enables only games whose list is in the file, so for a chosen game this optional
    // always holds a value.
    const RegFileGatewayList& file = *content.gatewayLists[list_.game()];
    const GatewayImportPlan plan = planImport(list_, file, takeFileDefault);
    // A plan that changes nothing leaves the list untouched and skips the save. It is still
    // returned so the report counts its skips.
    if (!changesList(plan, list_))
        return plan;
    applyImport(plan, list_);
    // Command states are updated before the save, so they follow the new rows even if the save
    // throws.
    view_.updateCommandStates();
    list_.save(registry_);
    return plan;
}

GatewayImportPlan RegFileImport::importIntoStoredList(GameKind game, const RegFileContent& content,
                                                      bool takeFileDefault) {
    const RegFileGatewayList& file = *content.gatewayLists[game];
    const GameKind games[] = {game};
    GatewayImportPlan carriedOut;
    // The plan is made again inside the change, against the list as read there, so it can differ
    // from the previewed plan. An exception thrown by the change reaches the caller's per-game
    // catch.
    changeStoredGatewayLists(registry_, games, [&](GameKind, CurrentList& list) {
        carriedOut = planImport(list, file, takeFileDefault);
        if (!changesList(carriedOut, list))
            return false;
        applyImport(carriedOut, list);
        return true;
    });
    return carriedOut;
}

} // namespace vellicor
