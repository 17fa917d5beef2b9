#pragma once

#include <QString>

#include <exception>

namespace vellicor {

// An error as the window's boxes show it: what failed, and on the next line why, when the
// error says why.
QString errorBoxText(const std::exception& error);

} // namespace vellicor
