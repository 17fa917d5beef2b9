#include "platform/prefixes/LutrisDatabase.h"

#include "platform/FileKinds.h"

#include <sqlite3.h>

#include <memory>

namespace vellicor {

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinishStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

std::string textColumn(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}

} // namespace

std::map<std::string, std::string> lutrisGameNames(const std::filesystem::path& database) {
    std::map<std::string, std::string> names;
    // SQLite would wait on a FIFO put there; a regular file it opens at once.
    if (!isRegularFile(database))
        return names;
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(database.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, CloseDatabase> db(opened);
    if (rc != SQLITE_OK)
        return names;
    sqlite3_busy_timeout(db.get(), 0); // a database Lutris is writing is passed over at once
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT configpath, name FROM games", -1, &prepared,
                           nullptr) != SQLITE_OK)
        return names;
    const std::unique_ptr<sqlite3_stmt, FinishStatement> statement(prepared);
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        std::string configPath = textColumn(statement.get(), 0);
        std::string name = textColumn(statement.get(), 1);
        if (!configPath.empty() && !name.empty())
            names.emplace(std::move(configPath), std::move(name));
    }
    return names;
}

} // namespace vellicor
