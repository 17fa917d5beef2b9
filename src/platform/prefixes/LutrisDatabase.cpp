#include "platform/prefixes/LutrisDatabase.h"

#include "platform/FileKinds.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <memory>

namespace vellicor {

namespace {

// SQLite's virtual machine steps between two looks at the budget, and the looks allowed:
// some twenty million steps, a tenth of a second, far more than any real games table needs.
constexpr int kStepsPerLook = 1000;
constexpr int kLooksAllowed = 20000;
constexpr int kLongestText = 1024;

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinishStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinishStatement>;

// A writer holds a write lock on SQLite's lock bytes while it changes the file; read as an
// unchanging file, the database is no longer guarded by SQLite's own locks, so look first.
bool beingWritten(const std::filesystem::path& database) {
    constexpr off_t kPendingByte = 0x40000000;
    const int fd = ::open(database.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return true;
    struct flock probe {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kPendingByte;
    probe.l_len = 512;
    // An open-file lock also meets the locks of this process.
    const bool written = ::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
    ::close(fd);
    return written;
}

// SQLite's URI names a file by its path with %, ? and # (and whatever is not plain) escaped.
std::string immutableUri(const std::filesystem::path& database) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : database.native()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri.push_back(c);
        } else {
            uri.push_back('%');
            uri.push_back(kHex[byte >> 4]);
            uri.push_back(kHex[byte & 0xF]);
        }
    }
    return uri + "?mode=ro&immutable=1";
}

int overBudget(void* looks) {
    return ++*static_cast<int*>(looks) > kLooksAllowed;
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &prepared, nullptr) != SQLITE_OK)
        return nullptr;
    return Statement(prepared);
}

// A view or a virtual table could run without end; only a table of rows is read.
bool gamesIsPlainTable(sqlite3* db) {
    const Statement statement =
        prepare(db, "SELECT type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%' FROM sqlite_schema "
                    "WHERE lower(name) = 'games'");
    return statement && sqlite3_step(statement.get()) == SQLITE_ROW &&
           sqlite3_column_int(statement.get(), 0) == 1;
}

} // namespace

std::map<std::string, std::string> lutrisGameNames(const std::filesystem::path& database,
                                                   const std::vector<std::string>& configPaths) {
    std::map<std::string, std::string> names;
    // SQLite would wait on a FIFO put there; a regular file it opens at once.
    if (configPaths.empty() || !isRegularFile(database) || beingWritten(database))
        return names;
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(immutableUri(database).c_str(), &opened,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const std::unique_ptr<sqlite3, CloseDatabase> db(opened);
    if (rc != SQLITE_OK)
        return names;
    int looks = 0;
    sqlite3_progress_handler(db.get(), kStepsPerLook, overBudget, &looks);
    if (!gamesIsPlainTable(db.get()))
        return names;
    const Statement statement =
        prepare(db.get(), "SELECT name FROM games WHERE configpath = ?1 AND typeof(name) = 'text' "
                          "AND length(name) BETWEEN 1 AND ?2 LIMIT 1");
    if (!statement)
        return names;
    for (const std::string& configPath : configPaths) {
        sqlite3_reset(statement.get());
        sqlite3_bind_text(statement.get(), 1, configPath.data(),
                          static_cast<int>(configPath.size()), SQLITE_STATIC);
        sqlite3_bind_int(statement.get(), 2, kLongestText);
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_ROW)
            names.emplace(configPath,
                          reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
        else if (step != SQLITE_DONE)
            return {}; // over budget or unreadable: the slugs will do
    }
    return names;
}

} // namespace vellicor
