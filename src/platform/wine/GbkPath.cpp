/*
 * Converts paths between the filesystem's UTF-8 names and GBK text, refusing a path that GBK
 * cannot hold exactly, and builds the UTF-8 refusal message that shows such a path.
 */
#include "platform/wine/GbkPath.h"

#include "platform/text/Gbk.h"
#include "platform/text/Utf8.h"

namespace vellicor {

namespace {

// The path for a message: bytes that are not UTF-8 show as U+FFFD, so the message stays UTF-8.
std::string shownPath(std::string_view bytes) {
    std::u16string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // At each position it tries 1 to 4 bytes and takes the shortest run that utf8ToUtf16
        // accepts.
        std::size_t length = 1;
        std::optional<std::u16string> character;
        for (; length <= 4 && i + length <= bytes.size(); ++length)
            if ((character = utf8ToUtf16(bytes.substr(i, length))))
                break;
        if (character) {
            text += *character;
            i += length;
        } else {
            text += u'\uFFFD';
            ++i;
        }
    }
    return utf16ToUtf8(text);
}

} // namespace

std::optional<std::string> pathToGbk(const std::filesystem::path& path) {
    // A name that is not UTF-8 fails here, before the GBK step.
    const auto text = utf8ToUtf16(utf8FromPath(path));
    if (!text)
        return std::nullopt;
    return utf16ToGbkExactly(*text);
}

std::filesystem::path pathFromGbk(std::string_view gbk) {
    return pathFromUtf8(gbkToUtf8(gbk));
}

std::string gbkPathRefusal(const std::filesystem::path& path) {
    // Empty means the path is accepted.
    if (pathToGbk(path))
        return {};
    return "无法使用这个文件：路径中有GBK编码不能表示的字符。\n" + shownPath(utf8FromPath(path));
}

} // namespace vellicor
