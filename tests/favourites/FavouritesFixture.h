#pragma once

#include "MainWindowFixture.h"

#include "data/Favourites.h"
#include "favourites/FavouriteNoteDialog.h"

#include <QStringList>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QTreeView;

namespace vellicor::test {

// The main window with stored favourites and games' lists, and helpers for the
// favourites pane.
class FavouritesFixture : public MainWindowFixture {
protected:
    // A favourite with a description (UTF-8 here, stored as GBK) and a server type.
    static GatewayRecord favourite(const std::string& address, const std::string& note = "说明",
                                   std::uint8_t serverType = 0x11);
    // Favourites "<stem><i>", i in 0..count-1.
    static std::vector<GatewayRecord> numberedFavourites(const std::string& stem, int count);
    static Favourites favouritesOf(const std::vector<GatewayRecord>& domestic,
                                   const std::vector<GatewayRecord>& foreign = {},
                                   const std::vector<GatewayRecord>& education = {});

    std::filesystem::path favouritesFile() const { return dataDir() / "Gateway.list"; }
    void storeFavourites(const Favourites& favourites);
    Favourites storedFavourites() const;
    void storeGameList(GameKind game, int n, const std::string& stem = "10.0.0.",
                       std::uint8_t defaultIndex = 0);
    std::string storedGameValue(GameKind game) const;
    // Addresses of a game's stored list, in order.
    std::vector<std::string> storedAddresses(GameKind game) const;

    QTreeView* favouriteList() const;
    int favouriteRowCount() const;
    void selectFavourites(std::initializer_list<int> rows);
    QString favouriteCell(int row, int column) const;
    QStringList favouriteColumn(int column) const;
    QStringList shownAddresses() const; // of the current list
    void showCategory(FavouriteCategory category);

    // Runs act on the note dialog as soon as the command shows it; a dialog still open
    // afterwards is cancelled, so the command always ends.
    void whenNoteDialogShows(std::function<void(FavouriteNoteDialog&)> act);
    FavouriteNoteDialog& noteDialog() { return *forms->favouriteNoteDialog; }

    QStringList toldTexts() const;
    int noteDialogShows = 0;
};

} // namespace vellicor::test
