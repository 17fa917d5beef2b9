#pragma once

#include <QIcon>

#include <functional>

namespace vellicor {

// An icon that draw() makes only when it is first painted or measured: the pictures of menus
// and buttons not yet shown cost nothing at start. It then looks and sizes as draw()'s icon.
QIcon drawnOnFirstUse(std::function<QIcon()> draw);

} // namespace vellicor
