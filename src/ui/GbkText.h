#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vellicor {

// Records and registry texts are GBK bytes; the screen shows QString.
QString fromGbk(std::string_view gbk);
std::string toGbk(const QString& text);

} // namespace vellicor
