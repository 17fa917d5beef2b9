/*
 * Exercises CurrentList, the editable gateway list that is loaded from and saved to a registry
 * value under a temporary prefix for each test. Each test stores an encoded value with storeRaw,
 * loads it through loadList, then edits rows and checks row order, the default index, observer
 * notices and the bytes that save writes back. Gateways from numberedGateways carry their number
 * in the address, and order() reads it back to recover the original rows. A save compares the
 * stored value with the one the list last read or wrote, and throws StoredListChanged when another
 * writer changed it, so the list must be reloaded before it can save again.
 */
#include "data/CurrentList.h"

#include "GatewayFixtures.h"
#include "RecordingRowsObserver.h"
#include "data/GameGatewayValues.h"
#include "data/GatewayListImport.h"
#include "data/GatewayValue.h"
#include "data/StoredGatewayLists.h"
#include "data/StoredListChanged.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using testing::numberedGateways;

// A WarCraft III list of n numbered gateways stored in a temporary prefix and loaded.
class CurrentListTest : public ::testing::Test {
protected:
    // The prefix joins the process id and the test name, so separate tests and concurrent runs
    // never share registry files; removing it first drops leftovers of an earlier run.
    void SetUp() override {
        prefix_ = fs::temp_directory_path() /
                  ("vellicor-current-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(prefix_);
        fs::create_directories(prefix_);
        registry_ = std::make_unique<Registry>(prefix_);
    }
    void TearDown() override {
        // The registry is released before the prefix it works in is deleted.
        registry_.reset();
        fs::remove_all(prefix_);
    }

    // Writes raw bytes as the gkWarCraft3 gateway value under the current-user root and creates
    // the key when it is missing; tests use it for well-formed encodings and for deliberately
    // broken ones.
    void storeRaw(const std::string& bytes) {
        registry_->setRootKey(RootKey::CurrentUser);
        ASSERT_TRUE(registry_->openKey(GameGatewayValues::of(gkWarCraft3).key, KeyOpening::Create));
        registry_->writeBinaryData(GameGatewayValues::of(gkWarCraft3).writeName, bytes);
        registry_->closeKey();
    }
    void loadList(int n, std::uint8_t defaultIndex) {
        const CurrentGatewayTable table = numberedGateways(n);
        // encodeGatewayValue turns the first n rows and the default index into the stored form;
        // loading from that value makes every test start from exactly n rows.
        storeRaw(encodeGatewayValue(gkWarCraft3, defaultIndex, table.data(), n));
        list.load(*registry_, gkWarCraft3);
        ASSERT_TRUE(list.isLoaded());
        ASSERT_EQ(list.count(), n);
    }
    // The row numbers of the original gateways, in list order.
    std::vector<int> order() const {
        std::vector<int> numbers;
        for (int row = 0; row < list.count(); ++row)
            numbers.push_back(std::stoi(list.record(row).Address.str().substr(2)));
        return numbers;
    }
    std::string stored() {
        registry_->setRootKey(RootKey::CurrentUser);
        EXPECT_TRUE(registry_->openKey(GameGatewayValues::of(gkWarCraft3).key, KeyOpening::Create));
        // For gkWarCraft3, readName and writeName are the same string, so this reads back what
        // storeRaw and save wrote.
        const std::string bytes =
            registry_->readBinaryData(GameGatewayValues::of(gkWarCraft3).readName);
        registry_->closeKey();
        return bytes;
    }

    fs::path prefix_;
    std::unique_ptr<Registry> registry_;
    CurrentList list;
};

TEST_F(CurrentListTest, RemovingRowsKeepsTheDefaultOnItsGatewayOrPassesItBack) {
    const struct {
        std::uint8_t defaultIndex;
        std::vector<int> rows;
        std::vector<int> remaining;
        int expectedDefault;
    } cases[] = {
        {2, {4}, {0, 1, 2, 3}, 2},   // after the default
        {2, {0}, {1, 2, 3, 4}, 1},   // before it: it moves with its gateway
        {2, {2}, {0, 1, 3, 4}, 1},   // the default itself: the one before
        {0, {0}, {1, 2, 3, 4}, 0},   // the first and default: the new first
        {3, {0, 3}, {1, 2, 4}, 1},   // both: one step for each
        {4, {0, 1, 2, 3, 4}, {}, 0}, // all
    };
    // Worked case {3, {0, 3}}: removing row 0 shifts the default from 3 to 2, and removing the
    // default's own gateway then passes the default to the row before it, 1, which holds gateway
    // 2; when every row goes, the default falls back to 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rows));
        // loadList rewrites the stored value and reloads it, so each case starts from a fresh
        // list.
        loadList(5, c.defaultIndex);
        EXPECT_TRUE(list.removeRows(c.rows));
        EXPECT_EQ(order(), c.remaining);
        EXPECT_EQ(list.defaultIndex(), c.expectedDefault);
    }
}

TEST_F(CurrentListTest, RemovingRowsThatAreNotThereChangesNothing) {
    loadList(3, 1);
    // An empty selection, a row past the end, a negative row, a descending pair and a repeated row
    // are each refused as a whole, and both the order and the default stay as they were.
    for (const std::vector<int>& rows : {std::vector<int>{}, {3}, {-1}, {2, 0}, {1, 1}}) {
        EXPECT_FALSE(list.removeRows(rows)) << ::testing::PrintToString(rows);
        EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(list.defaultIndex(), 1);
    }
}

TEST_F(CurrentListTest, MovingSwapsNeighboursAndTheDefaultTravelsWithItsGateway) {
    loadList(4, 1);
    // move(row, step) swaps the row with its neighbour at row + step, and the default index
    // follows its gateway from 1 to 2.
    EXPECT_TRUE(list.move(1, 1)); // the default moves down
    EXPECT_EQ(order(), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(list.defaultIndex(), 2);
    // Moving row 3 up swaps it with the default at row 2, which pushes the default to row 3.
    EXPECT_TRUE(list.move(3, -1)); // its neighbour moves up past it
    EXPECT_EQ(order(), (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(list.defaultIndex(), 3);
    // A move off either end returns false and changes nothing.
    EXPECT_FALSE(list.move(0, -1));
    EXPECT_FALSE(list.move(3, 1));
    EXPECT_EQ(order(), (std::vector<int>{0, 2, 3, 1}));
}

TEST_F(CurrentListTest, AppendStopsAtTheLimitAndTheDefaultOnlyOnARow) {
    // Starting one short of kMaxCurrentGateways lets a single append fill the list.
    loadList(kMaxCurrentGateways - 1, 0);
    EXPECT_TRUE(list.append(testing::gateway("new.example.net", "8", "New")));
    EXPECT_TRUE(list.isFull());
    EXPECT_FALSE(list.append(testing::gateway("more.example.net", "8", "More")));
    EXPECT_EQ(list.count(), kMaxCurrentGateways);
    // setDefault returns false both for an index past the last row and for the index that is
    // already the default.
    EXPECT_FALSE(list.setDefault(kMaxCurrentGateways));
    EXPECT_FALSE(list.setDefault(0)); // already the default
    EXPECT_TRUE(list.setDefault(kMaxCurrentGateways - 1));
    EXPECT_EQ(list.defaultIndex(), kMaxCurrentGateways - 1);
}

TEST_F(CurrentListTest, ANewAddressDropsTheLastTestResultAndTheSameAddressKeepsIt) {
    loadList(2, 0);
    list.setTestResult(0, "35ms");
    list.setTestResult(1, "40ms");
    // setEntry keeps the row's note only when the address is unchanged; a new address clears it,
    // because the test result belonged to the old address.
    EXPECT_TRUE(list.setEntry(0, "Renamed", "9", list.record(0).Address.str()));
    EXPECT_TRUE(list.setEntry(1, "Moved", "7", "elsewhere.example.net"));
    EXPECT_EQ(list.record(0).Note.str(), "35ms");
    EXPECT_EQ(list.record(0).Name.str(), "Renamed");
    EXPECT_TRUE(list.record(1).Note.empty());
    EXPECT_EQ(list.record(1).TimeZone.str(), "7");
}

TEST_F(CurrentListTest, ApplyingAnImportAppendsAndSetsTheDefault) {
    loadList(3, 0);
    list.setTestResult(2, "35ms");
    list.removeRows({2}); // its record stays behind the list
    std::vector<CurrentGateway> file;
    for (const char* address : {"a.example", "gw0.example.net", "b.example"})
        file.push_back(testing::gateway(address, "8", "From file"));
    file[0].Note.assign("from elsewhere");
    // The raw records are passed together with count(), so the plan must ignore the removed record
    // that sits past the count. The file's second gateway matches a held address and is dropped,
    // and the other two are appended. With these arguments the default lands on the file's third
    // entry, which becomes row 3.
    const GatewayImportPlan plan =
        planGatewayImport(list.records(), list.count(), list.defaultIndex(), file, 2, true);

    applyImport(plan, list);
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.defaultIndex(), 3);
    EXPECT_EQ(list.record(0).Address.str(), "gw0.example.net");
    EXPECT_EQ(list.record(2).Address.str(), "a.example");
    // The appended gateway starts without a note, even though the file gave it one.
    EXPECT_TRUE(list.record(2).Note.empty());
    EXPECT_EQ(list.record(3).Address.str(), "b.example");
    EXPECT_EQ(list.record(3).Name.str(), "From file");

    // The plan belongs to the list it was made for.
    EXPECT_THROW(applyImport(plan, list), std::invalid_argument);
}

TEST_F(CurrentListTest, SaveWritesTheRowsAndTheDefaultAsOneValue) {
    loadList(3, 0);
    list.removeRows({0});
    list.save(*registry_);
    // Removing row 0 passes the default to the new first row, so the expected encoding has default
    // 0 and the two remaining records.
    EXPECT_EQ(stored(), encodeGatewayValue(gkWarCraft3, 0, list.records().data(), 2));
}

TEST_F(CurrentListTest, AListThatFailedToLoadIsEmptyRefusesChangesAndIsNeverSaved) {
    const std::string broken = testing::nulEnded({"1001", "x1", ""});
    storeRaw(broken);
    // load throws on the malformed value but leaves the list unloaded and empty. Edits are then
    // refused, and save writes nothing, so the broken bytes stay as they were stored.
    EXPECT_ANY_THROW(list.load(*registry_, gkWarCraft3));
    EXPECT_FALSE(list.isLoaded());
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.append(testing::gateway("a.example.net", "8", "A")));
    list.save(*registry_);
    EXPECT_EQ(stored(), broken);
}

// Another program's add, as `vellicor add` makes it: one locked change of the stored list.
void addAsAnotherProgram(const fs::path& prefix, const CurrentGateway& gateway) {
    // A second Registry on the same prefix stands for another process; the append goes through
    // changeStoredGatewayLists as one locked change.
    Registry other(prefix);
    const GameKind games[] = {gkWarCraft3};
    changeStoredGatewayLists(other, games,
                             [&](GameKind, CurrentList& stored) { return stored.append(gateway); });
}

// A list never writes over a change another program stored after the list read or wrote the
// value; it writes nothing, and says so. Each edit checks anew.
TEST_F(CurrentListTest, ASaveWritesNothingOverAChangeAnotherProgramStoredMeanwhile) {
    const CurrentGateway cli = testing::gateway("10.9.9.9", "1", "Cli");
    const struct {
        const char* when;
        bool savedBefore;
    } cases[] = {{"after the load", false}, {"after a save of the list", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        loadList(3, 0);
        if (c.savedBefore) {
            list.setDefault(2);
            list.save(*registry_);
        }
        // Straight after a load or a save, the list's record of the stored value matches what is
        // stored.
        EXPECT_FALSE(list.storedValueChanged(*registry_));
        addAsAnotherProgram(prefix_, cli);
        const std::string withCli = stored();
        EXPECT_TRUE(list.storedValueChanged(*registry_));

        list.setDefault(1);
        // Because the stored value now holds the added gateway, save throws StoredListChanged and
        // writes nothing, and it keeps refusing until the list is reloaded.
        EXPECT_THROW(list.save(*registry_), StoredListChanged);
        EXPECT_EQ(stored(), withCli) << "the other program's gateway stays";
        EXPECT_THROW(list.save(*registry_), StoredListChanged) << "and stays on the next edit";

        // Reloading takes in the other program's gateway as row 3, after which an edit and a save
        // succeed again.
        list.load(*registry_, gkWarCraft3);
        ASSERT_EQ(list.count(), 4);
        EXPECT_EQ(list.record(3).Address.view(), "10.9.9.9");
        EXPECT_FALSE(list.storedValueChanged(*registry_));
        list.setDefault(3);
        list.save(*registry_);
        EXPECT_EQ(stored(), encodeGatewayValue(gkWarCraft3, 3, list.records().data(), 4));
    }
}

// Inside a transaction the stored value is read under the same lock; the list's own save goes
// through.
TEST_F(CurrentListTest, ASaveInsideATransactionComparesUnderItsLock) {
    loadList(2, 0);
    const GameKind games[] = {gkWarCraft3};
    EXPECT_TRUE(changeStoredGatewayLists(
        *registry_, games, [](GameKind, CurrentList& stored) { return stored.setDefault(1); }));
    // The transaction uses the same Registry object as the list, yet its change to the default
    // still counts as a change the list did not make.
    EXPECT_TRUE(list.storedValueChanged(*registry_));
    EXPECT_THROW(list.save(*registry_), StoredListChanged);
}

// A view of the list learns of every change from the list itself, right after it is made,
// with the rows numbered as they were before it; a refused change tells nothing.
TEST_F(CurrentListTest, TellsItsObserverOfEachChange) {
    using Change = std::function<void(CurrentList&)>;
    // Each case lists the notices that RecordingRowsObserver records, in order. A new default
    // notifies both the old default row and the new one. A swap rewrites the two rows, lower row
    // first. Removing every row sends only the removal.
    const struct {
        const char* what;
        Change change;
        std::vector<std::string> notices;
    } cases[] = {
        {"append", [](CurrentList& l) { l.append(numberedGateways(1)[0]); }, {"appended 1"}},
        {"time zone", [](CurrentList& l) { l.setTimeZone(3, "-5"); }, {"changed 3-3"}},
        {"test result", [](CurrentList& l) { l.setTestResult(0, "15ms"); }, {"changed 0-0"}},
        {"test result past the end", [](CurrentList& l) { l.setTestResult(5, "15ms"); }, {}},
        {"entry", [](CurrentList& l) { l.setEntry(1, "N", "1", "a"); }, {"rewritten 1-1"}},
        {"move down", [](CurrentList& l) { l.move(1, 1); }, {"rewritten 1-2"}},
        {"move up", [](CurrentList& l) { l.move(3, -1); }, {"rewritten 2-3"}},
        {"default", [](CurrentList& l) { l.setDefault(4); }, {"changed 2-2", "changed 4-4"}},
        {"same default", [](CurrentList& l) { l.setDefault(2); }, {}},
        {"remove",
         [](CurrentList& l) {
             l.removeRows({1, 3});
         },
         {"removed 1 3", "changed 0-2"}},
        {"remove all",
         [](CurrentList& l) {
             l.removeRows({0, 1, 2, 3, 4});
         },
         {"removed 0 1 2 3 4"}},
        {"move past the end", [](CurrentList& l) { l.move(4, 1); }, {}},
    };
    for (const auto& c : cases) {
        // The observer is attached after the load, so it records only the notices of the change
        // under test; each case starts from five rows with default 2.
        loadList(5, 2);
        testing::RecordingRowsObserver observer;
        list.setObserver(&observer);
        c.change(list);
        EXPECT_EQ(observer.notices, c.notices) << c.what;
        // The observer is detached before it goes out of scope at the end of each iteration.
        list.setObserver(nullptr);
    }
}

TEST_F(CurrentListTest, LoadingTellsOfNewRowsEvenWhenItFails) {
    testing::RecordingRowsObserver observer;
    list.setObserver(&observer);
    loadList(3, 0);
    // A successful load sends a single reset notice for all its rows.
    EXPECT_EQ(observer.notices, std::vector<std::string>{"reset"});
    storeRaw(testing::nulEnded({"1001", "x1", ""})); // an index element that is no number
    EXPECT_ANY_THROW(list.load(*registry_, gkWarCraft3));
    // A failed load still sends a reset, because it empties the list.
    EXPECT_EQ(observer.notices, (std::vector<std::string>{"reset", "reset"}));
    EXPECT_EQ(list.count(), 0);
    list.setObserver(nullptr);
}

// A copy is a list of its own: the view of the original does not follow it.
TEST_F(CurrentListTest, ACopyHasNoObserver) {
    loadList(2, 0);
    testing::RecordingRowsObserver observer;
    list.setObserver(&observer);
    // The copy does not carry the observer pointer, so its append reaches no observer.
    CurrentList copy = list;
    copy.append(numberedGateways(1)[0]);
    EXPECT_TRUE(observer.notices.empty());
    list.setObserver(nullptr);
}

} // namespace
} // namespace vellicor
