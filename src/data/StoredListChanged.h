#pragma once

#include "data/GatewayTables.h"

#include <stdexcept>

namespace vellicor {

// A save found the game's stored list changed by another program since the list was read or
// last written, and wrote nothing.
class StoredListChanged : public std::runtime_error {
public:
    explicit StoredListChanged(GameKind game)
        : std::runtime_error("另一个程序修改了这个游戏的Gateway列表，本次修改没有写入。"),
          game_(game) {}
    GameKind game() const { return game_; }

private:
    GameKind game_;
};

} // namespace vellicor
