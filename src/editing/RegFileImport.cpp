#include "editing/RegFileImport.h"

#include "data/CurrentList.h"
#include "data/GameTable.h"
#include "data/GatewayImportFile.h"
#include "data/GatewayListImport.h"
#include "data/RegFileError.h"
#include "data/StoredGatewayLists.h"
#include "editing/EditingView.h"
#include "editing/RegFileImportDialog.h"
#include "ui/AwayFromWindowThread.h"
#include "ui/ErrorText.h"
#include "ui/FileDialogs.h"
#include "ui/GbkText.h"
#include "ui/UserMessages.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vellicor {

namespace {} // namespace

RegFileImport::RegFileImport(CurrentList& list, Registry& registry, EditingView& view,
                             FileDialogs& fileDialogs, UserMessages& messages)
    : list_(list), registry_(registry), view_(view), fileDialogs_(fileDialogs),
      messages_(messages) {}

void RegFileImport::importRegFile() {
    OpenFileRequest request;
    request.filter =
        QStringLiteral("服务器文件(*.reg *.bat *.cmd)|*.reg;*.bat;*.cmd|"
                       "注册表文件(*.reg)|*.reg|reg add 批处理文件(*.bat *.cmd)|*.bat;*.cmd");
    request.initialDirectory = directory_;
    const std::optional<QString> chosen = fileDialogs_.openFileName(request);
    if (!chosen)
        return;
    directory_ = QFileInfo(*chosen).absolutePath();

    RegFileContent content;
    try {
        const std::filesystem::path file(QFile::encodeName(*chosen).toStdString());
        content = awayFromWindowThread([&file] { return readGatewayImportFile(file); });
    } catch (const RegFileError& error) {
        messages_.showError(QString::fromUtf8(error.what()));
        return;
    }
    const RegFileImportPreview preview = previewOf(content, *chosen);
    if (std::none_of(preview.games.begin(), preview.games.end(),
                     [](const GameImportPreview& game) { return game.inFile; })) {
        QString text =
            QStringLiteral("文件中没有WarCraft III、Diablo II或StarCraft的Gateway列表。");
        // A message box holds the first lines; the rest are counted.
        constexpr qsizetype kNotesShown = 20;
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
    QStringList failures;
    for (const GameKind game : dialog.chosenGames()) {
        const QString failure =
            game == list_.game() ? importIntoCurrentList(content, dialog.takesFileDefault())
                                 : importIntoStoredList(game, content, dialog.takesFileDefault());
        if (!failure.isEmpty())
            failures << QStringLiteral("%1：%2").arg(QString::fromLatin1(gameFacts(game).name),
                                                     failure);
    }
    if (!failures.isEmpty())
        messages_.showError(failures.join(QLatin1Char('\n')));
}

// The current game is planned on the list shown; the others on their stored lists, read
// without writing anything.
RegFileImportPreview RegFileImport::previewOf(const RegFileContent& content,
                                              const QString& fileName) {
    RegFileImportPreview preview;
    preview.fileName = fileName;
    for (const std::string& note : content.ignored)
        preview.notes << QStringLiteral("忽略：") + QString::fromStdString(note);
    if (content.diablo2BnetIp)
        preview.notes << QStringLiteral("文件中 Diablo II 的 BNETIP：%1（只显示，不导入）")
                             .arg(fromGbk(*content.diablo2BnetIp));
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
            if (!list_.isLoaded()) {
                entry.unavailable = QStringLiteral("当前列表未能读取，不能导入");
                continue;
            }
            table = list_.records();
            count = list_.count();
            entry.defaultIndex = list_.defaultIndex();
        } else {
            try {
                count = readGatewayList(registry_, game, table, entry.defaultIndex,
                                        KeyOpening::ExistingOnly)
                            .rowCount;
            } catch (const std::exception& error) {
                entry.unavailable = QStringLiteral("列表未能读取（%1）").arg(errorBoxText(error));
                continue;
            }
        }
        for (const bool takeDefault : {false, true})
            (takeDefault ? entry.takingFileDefault : entry.keepingDefault) = planGatewayImport(
                table, count, entry.defaultIndex, file->gateways, file->defaultRow, takeDefault);
    }
    return preview;
}

// The rows keep the change when the registry refuses it, as after every edit.
QString RegFileImport::importIntoCurrentList(const RegFileContent& content, bool takeFileDefault) {
    const RegFileGatewayList& file = *content.gatewayLists[list_.game()];
    const GatewayImportPlan plan = planImport(list_, file, takeFileDefault);
    if (!changesList(plan, list_))
        return {};
    applyImport(plan, list_);
    view_.updateCommandStates();
    try {
        list_.save(registry_);
    } catch (const std::exception& error) {
        return errorBoxText(error);
    }
    return {};
}

QString RegFileImport::importIntoStoredList(GameKind game, const RegFileContent& content,
                                            bool takeFileDefault) {
    const RegFileGatewayList& file = *content.gatewayLists[game];
    const GameKind games[] = {game};
    try {
        changeStoredGatewayLists(registry_, games, [&](GameKind, CurrentList& list) {
            const GatewayImportPlan plan = planImport(list, file, takeFileDefault);
            if (!changesList(plan, list))
                return false;
            applyImport(plan, list);
            return true;
        });
    } catch (const std::exception& error) {
        return errorBoxText(error);
    }
    return {};
}

} // namespace vellicor
