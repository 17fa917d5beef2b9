/*
 * Walks the bytes left to right. Single bytes are copied as they are, and each GBK lead byte is
 * checked together with its follower by a round trip to UTF-16. A pair that decodes to exactly one
 * character other than the replacement character is kept whole; anything else becomes a question
 * mark.
 */
#include "data/AnsiCodePageText.h"

#include "data/GbkCharacters.h"
#include "platform/text/Gbk.h"

namespace vellicor {

namespace {

bool isCharacter(std::string_view pair) {
    const std::u16string text = gbkToUtf16(pair);
    return isGbkTrailByte(static_cast<unsigned char>(pair[1])) && text.size() == 1 &&
           text.front() != u'\uFFFD';
}

} // namespace

std::string asAnsiCodePageReadsIt(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!isGbkLeadByte(static_cast<unsigned char>(bytes[i]))) {
            text.push_back(bytes[i]);
        } else if (i + 1 < bytes.size() && bytes[i + 1] != '\0') {
            const std::string_view pair = bytes.substr(i, 2);
            text.append(isCharacter(pair) ? pair : std::string_view("?"));
            ++i;
        } else {
            text.push_back('?');
        }
    }
    return text;
}

} // namespace vellicor
