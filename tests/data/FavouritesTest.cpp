/*
 * Tests Favourites, which holds three categories of GatewayRecord and caps a category at fifty
 * records. Address lookups compare bytes exactly and look only at the rows a category counts.
 * deleteRows and replace refuse rows that are out of order or out of range by throwing
 * std::invalid_argument. merge and addFromCurrentList add records in order, skip held addresses
 * before testing the limit, and stop at fifty. addFromCurrentList turns current-list gateways into
 * records with server type 0 and no note, and refuses any text longer than its fixed field. Each
 * category has its own observer, which is told only of changes that take effect; a copy carries no
 * observer.
 */
#include "data/Favourites.h"

#include "FavouriteFixtures.h"
#include "RecordingRowsObserver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace vellicor {
namespace {

using testing::addressesOf;
using testing::asCurrent;
using ::testing::ElementsAre;
using testing::favourite;
using testing::favouritesOf;
using testing::imageOf;
using testing::numberedFavourites;

TEST(FavouritesTest, AddressTestComparesTheHeldBytesExactly) {
    Favourites favourites = favouritesOf({favourite("bnet.cn")}, {favourite("Europe.Battle.net")});
    const struct {
        FavouriteCategory category;
        const char* address;
        bool held;
    } cases[] = {
        {fcDomestic, "bnet.cn", true},
        {fcDomestic, "BNET.CN", false},
        {fcDomestic, "bnet.cn ", false},
        {fcDomestic, "bnet.c", false},
        {fcDomestic, "", false},
        {fcForeign, "Europe.Battle.net", true},
        {fcForeign, "europe.battle.net", false},
        {fcEducation, "bnet.cn", false},
    };
    // Case, a trailing space, a shortened address and the empty string all miss, and an address
    // held in another category misses too.
    for (const auto& c : cases)
        EXPECT_EQ(favourites.isFavouriteAddress(c.category, c.address), c.held)
            << c.category << " " << c.address;
}

TEST(FavouritesTest, AddressTestLooksOnlyAtRecordsTheCategoryHolds) {
    Favourites favourites = favouritesOf(numberedFavourites("gw", 3));
    const int rows[] = {2};
    favourites.deleteRows(fcDomestic, rows);
    // Deleting row 2 leaves its bytes in the slot past the count, so the lookup must scan only the
    // counted rows.
    EXPECT_FALSE(favourites.isFavouriteAddress(fcDomestic, "gw2.example.net"))
        << "the slot behind the count still holds the deleted record";
}

TEST(FavouritesTest, AppendIsRefusedAtFifty) {
    Favourites favourites = favouritesOf(numberedFavourites("gw", 49));
    EXPECT_TRUE(favourites.append(fcDomestic, favourite("fiftieth")));
    // The fiftieth append succeeds, while the next one returns false and adds nothing.
    EXPECT_FALSE(favourites.append(fcDomestic, favourite("too.many")));
    EXPECT_EQ(favourites.count(fcDomestic), 50);
    EXPECT_EQ(favourites.record(fcDomestic, 49).Address.str(), "fiftieth");
    EXPECT_EQ(favourites.count(fcForeign), 0);
}

TEST(FavouritesTest, DeletingRowsKeepsTheOthersInOrder) {
    Favourites favourites = favouritesOf({}, numberedFavourites("gw", 5));
    const int rows[] = {1, 3};
    favourites.deleteRows(fcForeign, rows);
    EXPECT_THAT(addressesOf(favourites, fcForeign),
                ElementsAre("gw0.example.net", "gw2.example.net", "gw4.example.net"));

    const int all[] = {0, 1, 2};
    favourites.deleteRows(fcForeign, all);
    EXPECT_EQ(favourites.count(fcForeign), 0);
}

TEST(FavouritesTest, DeletingRowsThatAreNotAscendingRowsChangesNothing) {
    const std::vector<std::vector<int>> badRows = {{2, 1}, {1, 1}, {0, 5}, {-1}};
    for (const auto& rows : badRows) {
        Favourites favourites = favouritesOf(numberedFavourites("gw", 5));
        const Favourites before = favourites;
        // Each row list breaks the rule of strictly ascending rows within the count: a descending
        // pair, a repeat, a row past the end and a negative row. The throw must come before any
        // row is removed.
        EXPECT_THROW(favourites.deleteRows(fcDomestic, rows), std::invalid_argument);
        EXPECT_EQ(favourites, before);
    }
}

TEST(FavouritesTest, ReplaceChangesOneRecordWhole) {
    Favourites favourites = favouritesOf(numberedFavourites("gw", 3));
    GatewayRecord edited = favourites.record(fcDomestic, 1);
    edited.Note.assign("新的说明");
    edited.ServerType = 0x03;
    favourites.replace(fcDomestic, 1, edited);
    // imageOf compares whole records, so replace must copy every byte, including the fill behind
    // the text lengths.
    EXPECT_EQ(imageOf(favourites.record(fcDomestic, 1)), imageOf(edited));
    EXPECT_EQ(favourites.record(fcDomestic, 0).Note.str(), "说明");
    // Row 3 lies past the three held rows.
    EXPECT_THROW(favourites.replace(fcDomestic, 3, edited), std::invalid_argument);
}

TEST(FavouritesMergeTest, EmptyFavouritesTakeEveryRecordWhole) {
    // 0x2F is not a known server type, yet merge must copy it unchanged.
    GatewayRecord odd = favourite("odd.example.net", "原样", 0x2F);
    const Favourites file =
        favouritesOf(numberedFavourites("a", 50), {odd}, numberedFavourites("c", 7));
    Favourites favourites;
    const FavouritesAdded result = favourites.merge(file);
    // 50 + 1 + 7 = 58. Domestic exactly reaches fifty, and that is not reported as the limit,
    // because no record was refused.
    EXPECT_EQ(result.added, 58);
    EXPECT_FALSE(result.limitReached);
    EXPECT_EQ(favourites, file);
    EXPECT_EQ(imageOf(favourites.record(fcForeign, 0)), imageOf(odd))
        << "ServerType, Note and the bytes behind the lengths stay as the file holds them";
}

TEST(FavouritesMergeTest, MergingTheSameFileTwiceAddsNothingTheSecondTime) {
    const Favourites file = favouritesOf(numberedFavourites("a", 4), numberedFavourites("b", 2));
    Favourites favourites;
    favourites.merge(file);
    const FavouritesAdded second = favourites.merge(file);
    // Every address is already held in its category, so the second merge adds nothing.
    EXPECT_EQ(second.added, 0);
    EXPECT_FALSE(second.limitReached);
    EXPECT_EQ(favourites, file);
}

TEST(FavouritesMergeTest, LimitStopsTheRestOfTheFileInEveryCategory) {
    Favourites favourites = favouritesOf(numberedFavourites("held", 48));
    const Favourites file = favouritesOf(numberedFavourites("new", 5), numberedFavourites("b", 3),
                                         numberedFavourites("c", 3));
    // Domestic has room for two, so the file's first two records go in. The third hits the limit,
    // and merging stops there, so the file's foreign and education records are never added.
    const FavouritesAdded result = favourites.merge(file);
    EXPECT_EQ(result.added, 2);
    EXPECT_TRUE(result.limitReached);
    EXPECT_EQ(favourites.count(fcDomestic), 50);
    EXPECT_EQ(favourites.record(fcDomestic, 49).Address.str(), "new1.example.net");
    EXPECT_EQ(favourites.count(fcForeign), 0);
    EXPECT_EQ(favourites.count(fcEducation), 0);
}

TEST(FavouritesMergeTest, DuplicatesAreDroppedWithoutTouchingTheLimit) {
    Favourites full = favouritesOf(numberedFavourites("gw", 50));
    const FavouritesAdded result =
        full.merge(favouritesOf({favourite("gw3.example.net")}, {favourite("other")}));
    // The held address is skipped before the limit is tested, so the full domestic category
    // reports no limit, and the foreign record still goes in.
    EXPECT_FALSE(result.limitReached) << "a held address never reports the limit";
    EXPECT_EQ(result.added, 1);
    EXPECT_THAT(addressesOf(full, fcForeign), ElementsAre("other"));
}

TEST(FavouritesMergeTest, SameAddressTwiceInASectionAddsTheFirstOnly) {
    Favourites favourites;
    const FavouritesAdded result = favourites.merge(
        favouritesOf({favourite("twice", "first"), favourite("Twice"), favourite("twice", "2nd")}));
    EXPECT_EQ(result.added, 2);
    EXPECT_THAT(addressesOf(favourites, fcDomestic), ElementsAre("twice", "Twice"));
    EXPECT_EQ(favourites.record(fcDomestic, 0).Note.str(), "first");
}

TEST(FavouritesMergeTest, CategoriesAreMergedSeparately) {
    Favourites favourites = favouritesOf({favourite("shared")});
    const FavouritesAdded result =
        favourites.merge(favouritesOf({favourite("shared")}, {favourite("shared")}));
    EXPECT_EQ(result.added, 1);
    EXPECT_THAT(addressesOf(favourites, fcForeign), ElementsAre("shared"));
}

TEST(FavouritesCopyTest, CopiesBecomeUnknownTypeWithoutDescription) {
    Favourites favourites;
    CurrentGateway current = currentGatewayOf(favourite("bnet.cn", "35ms", 0x13));
    current.Note.assign("35ms");
    // The current gateway carries server type 0x13 and a note, but the copy gets type 0 and an
    // empty note, while name, time zone and address carry over.
    const FavouritesAdded result = favourites.addFromCurrentList(fcEducation, {&current, 1});
    EXPECT_EQ(result.added, 1);
    EXPECT_FALSE(result.limitReached);
    const GatewayRecord& copy = favourites.record(fcEducation, 0);
    EXPECT_EQ(copy.ServerType, 0);
    EXPECT_TRUE(copy.Note.empty());
    EXPECT_EQ(copy.Name.str(), current.Name.str());
    EXPECT_EQ(copy.TimeZone.str(), current.TimeZone.str());
    EXPECT_EQ(copy.Address.str(), current.Address.str());
}

// The favourites file keeps fixed-width fields: a text that does not fit is refused with the
// field and its limit, never stored cut.
TEST(FavouritesCopyTest, ATextLongerThanItsFieldIsRefusedNotCut) {
    // Builds a current gateway from the three texts only; its other fields keep their defaults.
    const auto current = [](std::string_view name, std::string_view zone,
                            std::string_view address) {
        CurrentGateway gateway;
        gateway.Name.assign(name);
        gateway.TimeZone.assign(zone);
        gateway.Address.assign(address);
        return gateway;
    };
    const struct {
        CurrentGateway gateway;
        const char* refusal; // empty when it fits
    } cases[] = {
        {current("Classic", "8", "connect-forever.classic.blizzard.com"),
         "“connect-forever.classic.blizzard.com”：地址超过 25 字节"},
        {current(std::string(21, 'n'), "8", "a.net"), "“a.net”：名称超过 20 字节"},
        {current("Zone", "+10", "b.net"), ""},
        {current("Zone", "+100", "c.net"), "“c.net”：时区超过 3 字节"},
        {current(std::string(20, 'n'), "-12", std::string(25, 'd')), ""},
    };
    // The fields take at most 20 bytes for the name, 3 for the time zone and 25 for the address.
    // The last case sits exactly at all three limits and fits, while one byte more is refused,
    // with one message per gateway in tooLong.
    for (const auto& c : cases) {
        Favourites favourites;
        const FavouritesAdded result = favourites.addFromCurrentList(fcDomestic, {&c.gateway, 1});
        // An empty refusal string marks a case that must fit.
        if (*c.refusal) {
            EXPECT_EQ(result.added, 0) << c.refusal;
            EXPECT_THAT(result.tooLong, ElementsAre(c.refusal));
            EXPECT_EQ(favourites.count(fcDomestic), 0);
        } else {
            EXPECT_EQ(result.added, 1) << c.gateway.Address.str();
            EXPECT_TRUE(result.tooLong.empty());
            EXPECT_EQ(favourites.record(fcDomestic, 0).Address.str(), c.gateway.Address.str());
            EXPECT_EQ(favourites.record(fcDomestic, 0).Name.str(), c.gateway.Name.str());
        }
    }
}

TEST(FavouritesCopyTest, DuplicatesAreSkippedSilentlyAndCaseCounts) {
    Favourites favourites = favouritesOf({favourite("held.net")});
    const std::vector<CurrentGateway> selection = asCurrent(
        {favourite("held.net"), favourite("HELD.net"), favourite("new.net"), favourite("new.net")});
    // Of the four gateways, one is held, one differs from it only in case, and a new one appears
    // twice. Only the case variant and the first new one are added, and the skipped ones report
    // nothing.
    const FavouritesAdded result = favourites.addFromCurrentList(fcDomestic, selection);
    EXPECT_EQ(result.added, 2);
    EXPECT_FALSE(result.limitReached);
    EXPECT_THAT(addressesOf(favourites, fcDomestic),
                ElementsAre("held.net", "HELD.net", "new.net"));
}

TEST(FavouritesCopyTest, FiveIntoFortyEightAddsTwoAndReachesTheLimit) {
    Favourites favourites = favouritesOf({}, numberedFavourites("held", 48));
    const auto selection = asCurrent(numberedFavourites("new", 5));
    // 48 held plus 2 added reaches fifty, so three of the five are refused and limitReached is
    // set.
    const FavouritesAdded result = favourites.addFromCurrentList(fcForeign, selection);
    EXPECT_EQ(result.added, 2);
    EXPECT_TRUE(result.limitReached);
    EXPECT_EQ(favourites.count(fcForeign), 50);
}

TEST(FavouritesCopyTest, DuplicateIsTestedBeforeTheLimit) {
    Favourites favourites = favouritesOf(numberedFavourites("gw", 50));
    const auto selection = asCurrent(numberedFavourites("gw", 2));
    // Both gateways are already held, so each is skipped as a duplicate before the full category
    // is considered, and no limit is reported.
    const FavouritesAdded result = favourites.addFromCurrentList(fcDomestic, selection);
    EXPECT_EQ(result.added, 0);
    EXPECT_FALSE(result.limitReached);
}

// The view of one category learns of that category's changes only; a refused change tells
// nothing.
TEST(FavouritesTest, TellsTheCategorysObserverOfEachChange) {
    using Change = std::function<void(Favourites&)>;
    const struct {
        const char* what;
        Change change;
        std::vector<std::string> notices;
    } cases[] = {
        {"append", [](Favourites& f) { f.append(fcForeign, favourite("new")); }, {"appended 1"}},
        {"append elsewhere", [](Favourites& f) { f.append(fcDomestic, favourite("new")); }, {}},
        {"append to a full category",
         [](Favourites& f) {
             // Forty-seven more appends fill foreign from three to fifty, each sending one notice;
             // the refused append after them sends none.
             for (const GatewayRecord& rec : numberedFavourites("more", 47))
                 f.append(fcForeign, rec);
             f.append(fcForeign, favourite("over"));
         },
         std::vector<std::string>(47, "appended 1")},
        {"delete",
         [](Favourites& f) {
             // The two removed rows arrive in one notice.
             f.deleteRows(fcForeign, std::vector<int>{0, 2});
         },
         {"removed 0 2"}},
        {"replace",
         [](Favourites& f) { f.replace(fcForeign, 1, favourite("other")); },
         {"rewritten 1-1"}},
        {"merge",
         [](Favourites& f) { f.merge(favouritesOf({}, {favourite("merged")})); },
         {"appended 1"}},
        {"copy from the current list",
         [](Favourites& f) {
             // The second gateway's address is already held, so only the first is appended, and a
             // single notice is sent.
             f.addFromCurrentList(fcForeign,
                                  asCurrent({favourite("a"), favourite("f0.example.net")}));
         },
         {"appended 1"}},
        {"assign", [](Favourites& f) { f = Favourites(); }, {"reset"}},
    };
    for (const auto& c : cases) {
        // Every case starts from three foreign favourites, with the observer watching the foreign
        // category only.
        Favourites favourites = favouritesOf({}, numberedFavourites("f", 3));
        testing::RecordingRowsObserver observer;
        favourites.setObserver(fcForeign, &observer);
        c.change(favourites);
        EXPECT_EQ(observer.notices, c.notices) << c.what;
        // The observer is detached before it goes out of scope at the end of each iteration.
        favourites.setObserver(fcForeign, nullptr);
    }
}

// A copy is favourites of its own: the view of the original does not follow it.
TEST(FavouritesTest, ACopyHasNoObserver) {
    Favourites favourites;
    testing::RecordingRowsObserver observer;
    favourites.setObserver(fcDomestic, &observer);
    // The copy does not take over the observer, so its append notifies nobody.
    Favourites copy = favourites;
    copy.append(fcDomestic, favourite("a"));
    EXPECT_TRUE(observer.notices.empty());
}

} // namespace
} // namespace vellicor
