/*
 * Formats registry keys and values as the text lines of a Wine registry file. formatKeyBlock
 * writes a key's bracketed, escaped path and its two time stamps, then its kept lines unchanged,
 * then each value through formatValueLine. formatValueLine picks a quoted string, a dword or a
 * comma-separated hex form.
 */
#include "platform/registry/HiveFormat.h"

#include "platform/registry/WineString.h"

#include <cstdio>
#include <cstring>

namespace vellicor {

namespace {

constexpr std::string_view kValueQuotes = "\"\"";
constexpr std::string_view kKeyQuotes = "[]";
constexpr int kHexLineWidth = 76;

// Texts go out as text only when they are whole UTF-16 units ending in a NUL.
bool isWellFormedText(const RegistryValue& value) {
    // Text with an odd byte count or no closing NUL unit falls through to the hex form, printed as
    // hex(<type>).
    if (value.data.size() < 2 || value.data.size() % 2 != 0)
        return false;
    return value.data[value.data.size() - 2] == '\0' && value.data[value.data.size() - 1] == '\0';
}

void appendPrintf(std::string& out, const char* format, auto... args) {
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, format, args...);
    out.append(buffer, static_cast<std::size_t>(length));
}

std::string escapeKeyPath(std::u16string_view path) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find(u'\\', start);
        // When no backslash is left, end is npos and substr takes the rest; each separator is
        // written as two backslashes.
        out += escapeWineString(path.substr(start, end - start), kKeyQuotes);
        if (end == std::u16string_view::npos)
            return out;
        out += "\\\\";
        start = end + 1;
    }
}

} // namespace

std::string formatValueLine(const RegistryValue& value) {
    std::string line;
    if (value.name.empty()) {
        line = "@=";
    } else {
        line = '"';
        line += escapeWineString(value.name, kValueQuotes);
        line += "\"=";
    }

    const bool textType =
        value.type == RegSz || value.type == RegExpandSz || value.type == RegMultiSz;
    if (textType && isWellFormedText(value)) {
        if (value.type != RegSz)
            appendPrintf(line, "str(%x):", unsigned{value.type});
        const std::u16string text = utf16FromData(value.data);
        line += '"';
        // The last unit, the NUL that isWellFormedText checked, is dropped before escaping.
        line +=
            escapeWineString(std::u16string_view(text).substr(0, text.size() - 1), kValueQuotes);
        line += "\"\n";
        return line;
    }
    if (value.type == RegDword && value.data.size() == 4) {
        std::uint32_t number = 0;
        // The four bytes are read in host byte order and printed as eight hex digits, for example
        // dword:0000002a.
        std::memcpy(&number, value.data.data(), 4);
        appendPrintf(line, "dword:%08x\n", unsigned{number});
        return line;
    }

    if (value.type == RegBinary)
        line += "hex:";
    else
        appendPrintf(line, "hex(%x):", unsigned{value.type});
    // Wine counts the whole line, name included, to decide where to wrap.
    int count = static_cast<int>(line.size());
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        appendPrintf(line, "%02x", unsigned{static_cast<unsigned char>(value.data[i])});
        count += 2;
        if (i + 1 < value.data.size()) {
            line += ',';
            // The comma counts too. Starting from "a"=hex: (8 characters), each byte adds three,
            // so the count reaches 77 after the 23rd byte's comma and the line wraps there. The
            // continuation restarts at 2 for its indent.
            if (++count > kHexLineWidth) {
                line += "\\\n  ";
                count = 2;
            }
        }
    }
    line += '\n';
    return line;
}

std::string formatKeyBlock(const HiveKey& key) {
    std::string block = "[";
    block += escapeKeyPath(key.path);
    block += "] ";
    appendPrintf(block, "%u\n", unsigned{key.time.unixSeconds});
    // The 64-bit file time is split into an unpadded high part and an eight-digit low part, so
    // 0x1D9ABCD12345678 gives #time=1d9abcd12345678.
    appendPrintf(block, "#time=%x%08x\n", unsigned(key.time.fileTime >> 32),
                 unsigned(key.time.fileTime & 0xFFFFFFFFu));
    for (const std::string& line : key.otherLines)
        block += line + "\n";
    for (const RegistryValue& value : key.values)
        block += formatValueLine(value);
    return block;
}

} // namespace vellicor
