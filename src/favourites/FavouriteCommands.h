#pragma once

#include "data/Favourites.h"
#include "data/FavouritesStore.h"

#include <QString>

#include <functional>

namespace vellicor {

class FavouriteNoteDialog;
class FavouritesView;
class FileDialogs;
class ServerTypesDialog;
class UserMessages;

// The favourites and the commands of their pane. Every change is written to the favourites
// file at once, whole or not at all.
class FavouriteCommands {
public:
    FavouriteCommands(FavouritesStore store, FavouritesView& view, FileDialogs& fileDialogs,
                      UserMessages& messages);

    // The dialogs come after the main window, each made when a command first needs it.
    void setDialogs(std::function<FavouriteNoteDialog&()> noteDialog,
                    std::function<ServerTypesDialog&()> serverTypesDialog);

    const Favourites& favourites() const { return favourites_; }
    Favourites& favourites() { return favourites_; }
    const FavouritesStore& store() const { return store_; }

    // Reads the favourites file; a damaged one is set aside and its whole records are kept,
    // and the problem is shown in the standard error box.
    void loadFavourites();
    // Writes the favourites file; a failure is told in its message box, and the favourites
    // keep the change. True when written.
    bool saveFavourites();

    void deleteFavourites();
    void editFavouriteNotes();
    void exportFavouritesList();
    void importFavouritesList();
    void showServerTypes();

private:
    void tellWriteError(const QString& reason);

    FavouritesStore store_;
    Favourites favourites_;
    FavouritesView& view_;
    FileDialogs& fileDialogs_;
    UserMessages& messages_;
    std::function<FavouriteNoteDialog&()> noteDialog_;
    std::function<ServerTypesDialog&()> serverTypesDialog_;
    QString exportFileName_; // proposed by the next export's dialog
    QString importFileName_; // proposed by the next import's dialog
};

} // namespace vellicor
