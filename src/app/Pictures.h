#pragma once

#include "data/GatewayTables.h"

#include <QIcon>
#include <QPixmap>

namespace vellicor {

// The pictures of commands; each game has its own (gameMenuIcon, gamePicture).
enum MenuPicture : int {
    mpFavourites,
    mpChangeExecutable,
    mpAdd,
    mpChange,
    mpDelete,
    mpTest,
    mpExport,
    mpImport,
    mpCopy,
    mpSettings,
    mpInformation
};

// Our own drawings; sizes as the window uses them.
QIcon menuIcon(int picture);           // 16-pixel menu icons
QIcon buttonIcon(int picture);         // toolbar pictures
QIcon gameMenuIcon(GameKind game);     // 16 pixels, the game's badge
QPixmap gamePicture(GameKind game);    // 32 pixels, the game's badge
QPixmap programPicture(int size = 64); // the program's own picture

} // namespace vellicor
