#pragma once

#include "data/Favourites.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace vellicor {

// "Gateway.list" in the program's data folder.
std::filesystem::path favouritesFilePath();

struct FavouritesLoad {
    Favourites favourites;
    // Empty when the file was fine or missing. Otherwise it names the file, what is wrong
    // and where the damaged file now is.
    std::string problem;
};

// The favourites file. A damaged or unreadable file is renamed to
// "<file>.damaged-YYYYMMDD-HHMMSS" (numbered when that name is taken) before anything can
// replace it, so opening a bad file loses nothing the user had.
class FavouritesStore {
public:
    explicit FavouritesStore(std::filesystem::path file = favouritesFilePath());

    const std::filesystem::path& file() const { return file_; }

    // A missing file (or a folder of that name) gives three empty categories and no problem.
    // A damaged one gives its whole records and a problem.
    FavouritesLoad load();

    // Replaces the file whole or not at all, creating the data folder when needed. Throws
    // ListFileError, also when a damaged file could not be set aside by load(): it is then
    // never overwritten.
    void save(const Favourites& favourites);

private:
    std::string setDamagedFileAside();

    std::filesystem::path file_;
    bool damagedFileInPlace_ = false;
};

} // namespace vellicor
