#pragma once

#include <QIcon>
#include <QPixmap>

namespace vellicor {

// Indices of the menu image list.
enum MenuPicture : int {
    mpWarCraft3 = 0,
    mpDiablo2 = 1,
    mpStarCraft = 2,
    mpFavourites = 3,
    mpChangeExecutable = 4,
    mpAdd = 5,
    mpChange = 6,
    mpDelete = 7,
    mpTest = 8,
    mpExport = 9,
    mpImport = 10,
    mpCopy = 11,
    mpSettings = 12,
    mpInformation = 13
};

// Our own drawings; sizes as the window uses them.
QIcon menuIcon(int picture);           // 16-pixel menu icons
QIcon buttonIcon(int picture);         // toolbar pictures
QPixmap gamePicture(int game);         // 32-pixel game pictures, by GameKind
QPixmap programPicture(int size = 64); // the program's own picture

} // namespace vellicor
