/*
 * Helpers that build favourite records and collections, write them to the favourites file or write
 * a game's gateway list into the registry before the program starts, and read both back afterwards
 * for comparison. Further helpers read rows and columns of the favourites tree view and of the
 * current list, switch category tabs, and run code on the note dialog while a command has it open.
 * Records made here are filled with a marker byte before their fields are set, so byte comparisons
 * also cover what lies past each text.
 */
#include "FavouritesFixture.h"

#include "data/GameGatewayValues.h"
#include "data/GatewayValue.h"
#include "data/ListFile.h"
#include "platform/text/Gbk.h"

#include <QTabBar>
#include <QTreeView>

#include <cstring>

namespace vellicor::test {

GatewayRecord FavouritesFixture::favourite(const std::string& address, const std::string& note,
                                           std::uint8_t serverType) {
    GatewayRecord rec{};
    // The bytes behind each text's length show whether a record travels whole.
    std::memset(&rec, 0x5A, sizeof rec);
    // Gives a name of "Fav <address>" and time zone 8, which the pane tests read back from columns
    // 0 and 1.
    rec.Name.assign("Fav " + address);
    rec.TimeZone.assign("8");
    rec.Address.assign(address);
    rec.ServerType = serverType;
    // Tests write descriptions as UTF-8 literals; the record holds them as GBK, as the file does.
    rec.Note.assign(utf8ToGbk(note));
    return rec;
}

// Numbering starts at 0 ("cn", 3 gives cn0, cn1, cn2), unlike storeGameList, whose addresses start
// at 1.
std::vector<GatewayRecord> FavouritesFixture::numberedFavourites(const std::string& stem,
                                                                 int count) {
    std::vector<GatewayRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back(favourite(stem + std::to_string(i)));
    return records;
}

Favourites FavouritesFixture::favouritesOf(const std::vector<GatewayRecord>& domestic,
                                           const std::vector<GatewayRecord>& foreign,
                                           const std::vector<GatewayRecord>& education) {
    Favourites favourites;
    // Pointers avoid copying the three vectors into the initializer list; categories fill in the
    // order domestic, foreign, education.
    for (const auto& [category, records] :
         {std::pair{fcDomestic, &domestic}, std::pair{fcForeign, &foreign},
          std::pair{fcEducation, &education}})
        for (const GatewayRecord& rec : *records)
            EXPECT_TRUE(favourites.append(category, rec));
    return favourites;
}

void FavouritesFixture::storeFavourites(const Favourites& favourites) {
    // The data directory may not exist before start, and the file cannot be written without it.
    std::filesystem::create_directories(dataDir());
    writeListFile(favouritesFile(), favourites);
}

Favourites FavouritesFixture::storedFavourites() const {
    const ListFileRead read = readListFile(favouritesFile());
    // An empty problem means the file read cleanly; otherwise the test fails, but whatever was
    // read is still returned.
    EXPECT_EQ(read.problem, "");
    return read.favourites;
}

// For example, "w." with n = 3 gives rows G0..G2 with addresses w.1..w.3; n must fit in the table,
// and unused rows stay zeroed.
void FavouritesFixture::storeGameList(GameKind game, int n, const std::string& stem,
                                      std::uint8_t defaultIndex) {
    CurrentGatewayTable table{};
    for (int i = 0; i < n; ++i) {
        auto& rec = table[static_cast<std::size_t>(i)];
        rec.Name.assign("G" + std::to_string(i));
        rec.TimeZone.assign("8");
        rec.Address.assign(stem + std::to_string(i + 1));
    }
    const GameGatewayValues& where = GameGatewayValues::of(game);
    Registry reg(prefix());
    ASSERT_TRUE(reg.openKey(where.key));
    // Only the first n rows are encoded, together with the given default index.
    reg.writeBinaryData(where.writeName, encodeGatewayValue(game, defaultIndex, table.data(), n));
}

std::string FavouritesFixture::storedGameValue(GameKind game) const {
    const GameGatewayValues& where = GameGatewayValues::of(game);
    // Reads the value by readName, while storeGameList writes by writeName; both come from
    // GameGatewayValues::of.
    return storedValue(RootKey::CurrentUser, where.key, where.readName);
}

std::vector<std::string> FavouritesFixture::storedAddresses(GameKind game) const {
    CurrentGatewayTable table{};
    std::uint8_t defaultIndex = 0;
    // Only decoded.rowCount rows are used, and the decoded default index is discarded.
    const DecodedGatewayValue decoded =
        decodeGatewayValue(game, storedGameValue(game), table, defaultIndex);
    std::vector<std::string> addresses;
    for (int i = 0; i < decoded.rowCount; ++i)
        addresses.push_back(table[static_cast<std::size_t>(i)].Address.str());
    return addresses;
}

QTreeView* FavouritesFixture::favouriteList() const {
    // The favourites tree view is found by its object name.
    return control<QTreeView>("ListView2");
}

int FavouritesFixture::favouriteRowCount() const {
    return favouriteList()->model()->rowCount();
}

void FavouritesFixture::selectFavourites(std::initializer_list<int> rows) {
    selectViewRows(favouriteList(), rows);
}

QString FavouritesFixture::favouriteCell(int row, int column) const {
    return viewCell(favouriteList(), row, column);
}

QStringList FavouritesFixture::favouriteColumn(int column) const {
    QStringList texts;
    for (int row = 0; row < favouriteRowCount(); ++row)
        texts << favouriteCell(row, column);
    return texts;
}

// Column 2 of the current list holds the address.
QStringList FavouritesFixture::shownAddresses() const {
    QStringList texts;
    for (int row = 0; row < shownRowCount(); ++row)
        texts << cell(row, 2);
    return texts;
}

void FavouritesFixture::showCategory(FavouriteCategory category) {
    // The tab index is the category value itself.
    categoryTabs()->setCurrentIndex(category);
}

void FavouritesFixture::whenNoteDialogShows(std::function<void(FavouriteNoteDialog&)> act) {
    // The counter lets tests check that the command opened the dialog exactly once.
    whenShown(*forms->favouriteNoteDialog, std::move(act), noteDialogShows);
}

// One "caption: text" line per shown message, in the order shown.
QStringList FavouritesFixture::toldTexts() const {
    QStringList texts;
    for (const auto& shown : messages.shown)
        texts << shown.caption + QStringLiteral(": ") + shown.text;
    return texts;
}

} // namespace vellicor::test
