/*
 * Tests reading and writing favourites list files, and FavouritesStore, which keeps the favourites
 * in one file under the program's data folder. A write must replace a file whole or not at all;
 * FileSizeLimit provokes a write that fails partway. Damaged or unusual files are reported in
 * ListFileRead::problem or FavouritesLoad::problem, and the store renames them aside before any
 * save may replace them. errorOf turns a ListFileError into its message, so tests can check that
 * the message names the file.
 */
#include "data/FavouritesStore.h"
#include "data/ListFile.h"
#include "data/ListFileFormat.h"

#include "Environment.h"
#include "FavouriteFixtures.h"
#include "HangGuard.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace vellicor {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;
using testing::favourite;
using testing::favouritesOf;
using testing::numberedFavourites;
namespace fs = std::filesystem;

// directory_iterator yields entries in no set order, so the list is sorted to let tests index it.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Files may grow to limit bytes while it lives; a write past that fails half way.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored first, because a write past RLIMIT_FSIZE would otherwise end the process;
    // with the signal ignored, the write fails with an error instead. Only the soft limit is
    // lowered.
    explicit FileSizeLimit(rlim_t limit) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // Puts back the saved limit and the earlier SIGXFSZ handler.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int);
};

// Returns an empty string when the action completes; any other exception type passes on to the
// test.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ListFileError& error) {
        return error.what();
    }
    return {};
}

// Three domestic favourites and one education favourite; the foreign category stays empty, so an
// empty section is also written and read back.
const Favourites kSome =
    favouritesOf(numberedFavourites("a", 3), {}, {favourite("edu.example.net", "校园网", 0x01)});

TEST(ListFileTest, WrittenFileReadsBackAndHoldsTheLayout) {
    TempDir dir;
    const auto file = dir / "mine.gwlist";
    writeListFile(file, kSome);
    // The file holds exactly the bytes from encodeListFile, with nothing added.
    EXPECT_EQ(readFile(file), encodeListFile(kSome));
    const ListFileRead read = readListFile(file);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.favourites, kSome);
}

TEST(ListFileTest, FailedWriteLeavesTheEarlierFile) {
    TempDir dir;
    const auto file = dir / "Gateway.list";
    writeFile(file, encodeListFile(kSome));
    const Favourites many = favouritesOf(numberedFavourites("gw", 50));
    std::string message;
    {
        // Fifty favourites encode to more than 1000 bytes, so the write fails partway; the error
        // must name the file.
        FileSizeLimit limit(1000);
        message = errorOf([&] { writeListFile(file, many); });
    }
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_EQ(readFile(file), encodeListFile(kSome));
    // The earlier file survives unchanged, and no temporary file remains beside it.
    EXPECT_EQ(filesIn(dir.path()).size(), 1u) << "no temporary file is left";
}

TEST(ListFileTest, FilesThatCannotBeReadAreErrorsNamingThem) {
    TempDir dir;
    // A folder under a list-file name must fail to read the same way a missing file does, with its
    // path in the message.
    fs::create_directory(dir / "folder.gwlist");
    for (const auto& file : {dir / "missing.gwlist", dir / "folder.gwlist"}) {
        const std::string message = errorOf([&] { readListFile(file); });
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    }
}

TEST(ListFileTest, DamagedFileGivesItsWholeRecordsAndAProblemNamingIt) {
    TempDir dir;
    const auto file = dir / "short.gwlist";
    writeFile(file, encodeListFile(kSome).substr(0, 200));
    // Cutting the file to 200 bytes ends it inside the domestic records; the two whole records are
    // kept, and the problem names the file.
    const ListFileRead read = readListFile(file);
    EXPECT_NE(read.problem.find(file.string()), std::string::npos) << read.problem;
    EXPECT_NE(read.problem.find("截断"), std::string::npos) << read.problem;
    EXPECT_EQ(read.favourites.count(fcDomestic), 2);
}

TEST(ListFileTest, HugeFileIsNoListFile) {
    TempDir dir;
    const auto file = dir / "huge.gwlist";
    writeFile(file, encodeListFile(kSome));
    // Padding the file to ten million bytes keeps its valid start, so the records still come back
    // while the problem reports the file as no list file.
    fs::resize_file(file, 10'000'000);
    const ListFileRead read = readListFile(file);
    EXPECT_NE(read.problem.find("不是常用Gateway列表文件"), std::string::npos) << read.problem;
    EXPECT_EQ(read.favourites, kSome);
}

TEST(FavouritesStoreTest, FilesLiveInTheProgramsDataFolder) {
    test::Environment env;
    env.set("XDG_DATA_HOME", "/data");
    // The path is built from XDG_DATA_HOME, a vellicor folder and Gateway.list.
    EXPECT_EQ(favouritesFilePath(), fs::path("/data/vellicor/Gateway.list"));
    EXPECT_EQ(FavouritesStore().file(), fs::path("/data/vellicor/Gateway.list"));
}

TEST(FavouritesStoreTest, MissingFileIsEmptyAndTheFirstSaveMakesFolderAndFile) {
    TempDir dir;
    FavouritesStore store(dir / "vellicor" / "Gateway.list");
    const FavouritesLoad load = store.load();
    EXPECT_EQ(load.problem, "");
    EXPECT_EQ(load.favourites, Favourites{});
    // The first save creates the missing vellicor folder; an empty set of favourites is written as
    // three zero bytes.
    store.save(load.favourites);
    EXPECT_EQ(readFile(store.file()), std::string(3, '\0'));
}

TEST(FavouritesStoreTest, SavedFavouritesLoadAgain) {
    TempDir dir;
    FavouritesStore store(dir / "Gateway.list");
    store.save(kSome);
    const FavouritesLoad load = FavouritesStore(store.file()).load();
    EXPECT_EQ(load.problem, "");
    EXPECT_EQ(load.favourites, kSome);
}

TEST(FavouritesStoreTest, FolderOfThatNameCountsAsNoFileAndIsNeverReplaced) {
    TempDir dir;
    fs::create_directory(dir / "Gateway.list");
    writeFile(dir / "Gateway.list" / "inside", "keep");
    FavouritesStore store(dir / "Gateway.list");
    // A folder under the file's name loads as no favourites with no problem, but saving must fail
    // instead of removing the folder and its contents.
    const FavouritesLoad load = store.load();
    EXPECT_EQ(load.problem, "");
    EXPECT_EQ(load.favourites, Favourites{});
    EXPECT_FALSE(errorOf([&] { store.save(kSome); }).empty());
    EXPECT_EQ(readFile(dir / "Gateway.list" / "inside"), "keep");
}

// A FIFO where Gateway.list should be would hang the program for good if it were opened as a
// file: it is refused by name at once, and set aside as a damaged file is.
TEST(FavouritesStoreTest, AFifoOfThatNameIsRefusedWithoutWaiting) {
    // Opening a FIFO for reading blocks until a writer opens it, so HangGuard is held for the
    // whole test.
    const test::HangGuard guard;
    TempDir dir;
    const auto file = dir / "Gateway.list";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    FavouritesStore store(file);
    const FavouritesLoad load = store.load();
    EXPECT_NE(load.problem.find(file.string()), std::string::npos) << load.problem;
    EXPECT_NE(load.problem.find("命名管道"), std::string::npos) << load.problem;
    // The FIFO is renamed aside like a damaged file, so the folder still holds exactly one entry,
    // and that entry is the FIFO.
    const auto files = filesIn(dir.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(fs::is_fifo(files[0])) << "kept, under another name";
}

TEST(FavouritesStoreTest, DamagedFileIsSetAsideBeforeAnythingReplacesIt) {
    const std::string good = encodeListFile(kSome);
    // The damaged inputs are a cut file, valid bytes with extra bytes after them, a single stray
    // byte, and bytes of another kind of file.
    const std::string damaged[] = {good.substr(0, 100), good + "tail", std::string("\x33", 1),
                                   std::string("\xFF\xD8\xFF\xE0 picture", 12)};
    for (const std::string& bytes : damaged) {
        TempDir dir;
        const auto file = dir / "Gateway.list";
        writeFile(file, bytes);
        FavouritesStore store(file);
        const FavouritesLoad load = store.load();
        const auto files = filesIn(dir.path());
        ASSERT_EQ(files.size(), 1u) << load.problem;
        const fs::path aside = files[0];
        // rfind from position 0 checks that the set-aside name starts with the file name followed
        // by the damaged suffix.
        EXPECT_EQ(aside.filename().string().rfind("Gateway.list.damaged-", 0), 0u) << aside;
        EXPECT_EQ(readFile(aside), bytes);
        EXPECT_NE(load.problem.find(file.string()), std::string::npos) << load.problem;
        // The problem names both the original path and the path it was moved to.
        EXPECT_NE(load.problem.find(aside.string()), std::string::npos) << load.problem;

        // Saving after the set-aside writes a fresh file at the original path and leaves the
        // renamed copy alone.
        store.save(load.favourites);
        EXPECT_EQ(readFile(aside), bytes) << "the save leaves the damaged copy alone";
        EXPECT_EQ(readFile(file), encodeListFile(load.favourites));
    }
}

TEST(FavouritesStoreTest, SecondDamagedFileDoesNotReplaceTheFirstSetAside) {
    TempDir dir;
    const auto file = dir / "Gateway.list";
    FavouritesStore store(file);
    writeFile(file, "first");
    store.load();
    writeFile(file, "second");
    // Each damaged load renames the file aside, and the second load must pick a name of its own,
    // so both copies remain.
    store.load();
    const auto files = filesIn(dir.path());
    ASSERT_EQ(files.size(), 2u);
    std::vector<std::string> contents{readFile(files[0]), readFile(files[1])};
    // Contents are compared sorted, because sorting by name does not follow the order of the
    // loads.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST(FavouritesStoreTest, DamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
    TempDir dir;
    // The set-aside name would be longer than a file name may be.
    const auto file = dir / std::string(240, 'g');
    writeFile(file, "damaged");
    FavouritesStore store(file);
    // Because renaming fails here, the file stays in place; the later save must throw an error
    // naming it and leave the bytes as they were.
    const FavouritesLoad load = store.load();
    EXPECT_NE(load.problem.find("不会写入"), std::string::npos) << load.problem;
    const std::string message = errorOf([&] { store.save(kSome); });
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_EQ(readFile(file), "damaged");
}

TEST(FavouritesStoreTest, FailedSaveLeavesTheEarlierFavourites) {
    TempDir dir;
    FavouritesStore store(dir / "Gateway.list");
    store.save(kSome);
    std::string message;
    {
        FileSizeLimit limit(1000);
        message = errorOf([&] { store.save(favouritesOf(numberedFavourites("gw", 50))); });
    }
    EXPECT_FALSE(message.empty());
    // Because the save failed partway, a fresh store still loads the earlier favourites.
    EXPECT_EQ(FavouritesStore(store.file()).load().favourites, kSome);
}

TEST(FavouritesStoreTest, ImportedListIsSavedWithTheFavourites) {
    TempDir dir;
    FavouritesStore store(dir / "Gateway.list");
    store.save(kSome);
    writeListFile(dir / "friend.gwlist", favouritesOf({}, numberedFavourites("f", 2)));

    FavouritesLoad load = store.load();
    const FavouritesAdded added =
        load.favourites.merge(readListFile(dir / "friend.gwlist").favourites);
    store.save(load.favourites);

    EXPECT_EQ(added.added, 2);
    EXPECT_EQ(FavouritesStore(store.file()).load().favourites.count(fcForeign), 2);
}

} // namespace
} // namespace vellicor
