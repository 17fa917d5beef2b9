/*
 * Converts between GBK bytes and QString by way of UTF-16, leaving the coding itself to the
 * platform's Gbk functions.
 */
#include "ui/GbkText.h"

#include "platform/text/Gbk.h"

namespace vellicor {

QString fromGbk(std::string_view gbk) {
    const std::u16string text = gbkToUtf16(gbk);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {
std::u16string_view utf16Of(const QString& text) {
    // Views the QString's UTF-16 buffer without copying; the view stays valid only while text
    // lives unchanged, which covers the single call it feeds.
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}
} // namespace

std::string toGbk(const QString& text) {
    return utf16ToGbk(utf16Of(text));
}

std::optional<std::string> toGbkExactly(const QString& text) {
    return utf16ToGbkExactly(utf16Of(text));
}

} // namespace vellicor
