/*
 * Looks up a game's row in the game table, refusing any number outside it.
 */
#include "data/GameTable.h"

#include <stdexcept>
#include <string>

namespace vellicor {

const GameFacts& gameFacts(GameKind game) {
    if (game < 0 || game >= kGameCount)
        throw std::out_of_range("game kind " + std::to_string(static_cast<int>(game)));
    return kGameTable[static_cast<std::size_t>(game)];
}

} // namespace vellicor
