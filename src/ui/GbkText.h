#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// Records and registry texts are GBK bytes; the screen shows QString.
QString fromGbk(std::string_view gbk);
std::string toGbk(const QString& text);
// Nothing when a character of text has no GBK code, where toGbk would put '?'.
std::optional<std::string> toGbkExactly(const QString& text);

} // namespace vellicor
