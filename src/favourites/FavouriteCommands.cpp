/*
 * Holds the favourites in memory and carries out the favourites pane's commands on them. Each
 * command reads the selection from FavouritesView, changes favourites_, lets the view refresh, and
 * then writes the whole list through the store. Errors from writing the favourites file or an
 * exported list go to one message box. Errors from loading the file, and from reading an imported
 * list, leave as exceptions for the caller. The dialog factories must be set with setDialogs
 * before the note and server-type commands do anything; until then those commands return without
 * effect.
 */
#include "favourites/FavouriteCommands.h"

#include "data/ListFile.h"
#include "favourites/FavouriteNoteDialog.h"
#include "favourites/FavouritesView.h"
#include "favourites/ServerTypesDialog.h"
#include "ui/FileDialogs.h"
#include "ui/QtPaths.h"
#include "ui/UserMessages.h"

#include <filesystem>
#include <stdexcept>

namespace vellicor {

namespace {

const QString kListFileFilter = QStringLiteral("常用Gateway列表文件(*.gwlist)|*.gwlist");
const QString kListFileSuffix = QStringLiteral("gwlist");

} // namespace

FavouriteCommands::FavouriteCommands(FavouritesStore store, FavouritesView& view,
                                     FileDialogs& fileDialogs, UserMessages& messages)
    : store_(std::move(store)), view_(view), fileDialogs_(fileDialogs), messages_(messages) {}

void FavouriteCommands::setDialogs(std::function<FavouriteNoteDialog&()> noteDialog,
                                   std::function<ServerTypesDialog&()> serverTypesDialog) {
    noteDialog_ = std::move(noteDialog);
    serverTypesDialog_ = std::move(serverTypesDialog);
}

void FavouriteCommands::loadFavourites() {
    // The favourites are taken before the problem is looked at, so a damaged file still leaves its
    // readable records in memory when the exception goes out.
    FavouritesLoad loaded = store_.load();
    favourites_ = loaded.favourites;
    if (!loaded.problem.empty())
        throw std::runtime_error(loaded.problem);
}

bool FavouriteCommands::saveFavourites() {
    try {
        store_.save(favourites_);
        return true;
    } catch (const ListFileError& error) {
        tellWriteError(QString::fromUtf8(error.what()));
        return false;
    }
}

// The program's own words first; the reason names the file and what went wrong.
void FavouriteCommands::tellWriteError(const QString& reason) {
    messages_.tell(QStringLiteral("写列表文件出错!\n") + reason, QStringLiteral("写文件异常"));
}

void FavouriteCommands::deleteFavourites() {
    const std::vector<int> rows = view_.selectedFavouriteRows();
    if (rows.empty())
        return;
    if (!messages_.ask(QStringLiteral("你确定要删除所选择的常用Gateway吗?"),
                       QStringLiteral("删除Gateway"))) {
        view_.updateFavouriteCommands();
        return;
    }
    // Rows are removed from the category the pane shows now. The pane is updated before the file
    // write, so a failed save still shows the deletion.
    favourites_.deleteRows(view_.shownCategory(), rows);
    view_.updateFavouriteCommands();
    saveFavourites();
}

// Every selected favourite gets the dialog's description and server type; the file is
// written once for all of them.
void FavouriteCommands::editFavouriteNotes() {
    const std::vector<int> rows = view_.selectedFavouriteRows();
    if (rows.empty() || !noteDialog_)
        return;
    const FavouriteCategory category = view_.shownCategory();
    FavouriteNoteDialog& noteDialog = noteDialog_();
    // The dialog opens on the first selected favourite's values, yet its entry is applied to every
    // selected row.
    noteDialog.load(favourites_.record(category, rows.front()));
    if (noteDialog.exec() != QDialog::Accepted)
        return;
    const FavouriteNoteEntry entry = noteDialog.entry();
    for (int row : rows) {
        GatewayRecord favourite = favourites_.record(category, row);
        favourite.Note.assign(entry.note);
        // An empty serverType means the dialog still showed a kept unknown byte, so each favourite
        // keeps its own type.
        if (entry.serverType)
            favourite.ServerType = *entry.serverType;
        favourites_.replace(category, row, favourite);
    }
    saveFavourites();
}

void FavouriteCommands::exportFavouritesList() {
    SaveFileRequest request;
    request.kind = QString::fromLatin1(kListFileKind);
    request.defaultSuffix = kListFileSuffix;
    request.filter = kListFileFilter;
    request.proposedName = exportFileName_;
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = fileDialogs_.saveFileName(request);
    if (!chosen)
        return;
    // The name is remembered before writing, so the next export proposes it even when this write
    // fails.
    exportFileName_ = *chosen;
    try {
        writeListFile(pathFromQt(*chosen), favourites_);
    } catch (const ListFileError& error) {
        tellWriteError(QString::fromUtf8(error.what()));
    }
}

// Merges all three sections of the chosen file and saves the result at once. A damaged file
// gives its whole records, and the user learns what is wrong with it.
void FavouriteCommands::importFavouritesList() {
    OpenFileRequest request;
    request.kind = QString::fromLatin1(kListFileKind);
    request.defaultSuffix = kListFileSuffix;
    request.filter = kListFileFilter;
    request.fileName = importFileName_;
    const std::optional<QString> chosen = fileDialogs_.openFileName(request);
    if (!chosen) {
        view_.showFavouriteCategory();
        return;
    }
    importFileName_ = *chosen;
    ListFileRead read;
    try {
        read = readListFile(pathFromQt(*chosen));
    } catch (...) {
        view_.showFavouriteCategory();
        throw;
    }
    const FavouritesAdded added = favourites_.merge(read.favourites);
    view_.showFavouriteCategory();
    // Nothing is written when the merge added nothing.
    if (added.added > 0)
        saveFavourites();
    if (!read.problem.empty())
        messages_.tell(QString::fromUtf8(read.problem), QStringLiteral("导入文件"));
    if (added.limitReached)
        messages_.tell(QStringLiteral("常用列表最大数为50，超过部分已自动删除"),
                       QStringLiteral("导入文件"));
    // The skipped count is every record of the file that the merge did not add. A file with 10
    // records across the categories, of which 4 were added, reports 4 added and 6 skipped.
    int inFile = 0;
    for (int c = 0; c < kFavCategoryCount; ++c)
        inFile += read.favourites.count(static_cast<FavouriteCategory>(c));
    messages_.tell(
        QStringLiteral("导入完成：添加 %1 个，跳过 %2 个（地址已在常用列表中，或超出上限）")
            .arg(added.added)
            .arg(inFile - added.added),
        QStringLiteral("导入文件"));
}

void FavouriteCommands::showServerTypes() {
    if (serverTypesDialog_)
        serverTypesDialog_().exec();
}

} // namespace vellicor
