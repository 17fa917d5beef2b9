/*
 * Writes and reads registry editor (.reg) files. writeRegEditFile builds the text in UTF-16, with
 * one [ROOT\path] line per key followed by its value lines, and returns it as UTF-16LE bytes
 * behind a byte-order mark. readRegEditExport has no value parser of its own. It checks the
 * header, rewrites each key line as a [key] line of the hive syntax and copies every other line
 * through as UTF-8. It then hands the whole text to parseHive, whose keys or defect become the
 * result.
 */
#include "platform/registry/RegEditFile.h"

#include "platform/registry/HiveParser.h"
#include "platform/registry/RegistryName.h"
#include "platform/registry/WineString.h"
#include "platform/text/Utf8.h"

#include <cstdio>
#include <cstring>

namespace vellicor {

namespace {

constexpr std::u16string_view kHeader = u"Windows Registry Editor Version 5.00";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
// Once a line of hex bytes grows past this many characters, it continues on the next line after a
// backslash.
constexpr int kHexLineWidth = 76;

void appendAscii(std::u16string& out, std::string_view text) {
    out.append(text.begin(), text.end());
}

void appendHex(std::u16string& out, const char* format, unsigned number) {
    char buffer[16];
    // The longest output, dword: plus eight hex digits, is 14 characters, which fits the buffer.
    const int length = std::snprintf(buffer, sizeof buffer, format, number);
    appendAscii(out, std::string_view(buffer, static_cast<std::size_t>(length)));
}

// Quoted as reg import unquotes a name: \\ and \" and the two line ends.
void appendQuotedName(std::u16string& out, std::u16string_view name) {
    out += u'"';
    for (const char16_t c : name) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        // A backslash or a quote first gets its escaping backslash and is then appended itself. A
        // line end is replaced by its two-character escape instead.
        if (c == u'\n')
            out += u"\\n";
        else if (c == u'\r')
            out += u"\\r";
        else
            out += c;
    }
    out += u'"';
}

void appendValueLine(std::u16string& out, const RegistryValue& value) {
    if (value.name.empty())
        out += u'@';
    else
        appendQuotedName(out, value.name);
    out += u'=';
    // Only a DWORD of exactly four bytes takes the dword: form. A DWORD of any other length falls
    // through to the hex form of its type, so its bytes are kept as they are.
    if (value.type == RegDword && value.data.size() == 4) {
        std::uint32_t number = 0;
        std::memcpy(&number, value.data.data(), 4);
        appendHex(out, "dword:%08x", number);
        out += u"\r\n";
        return;
    }
    if (value.type == RegBinary)
        appendAscii(out, "hex:");
    else
        appendHex(out, "hex(%x):", unsigned{value.type});
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        appendHex(out, "%02x", static_cast<unsigned char>(value.data[i]));
        if (i + 1 == value.data.size())
            break;
        out += u',';
        if (out.size() - lineStart > kHexLineWidth) {
            out += u"\\\r\n  ";
            // lineStart now points at the two indent spaces, so the width of a continued line
            // counts them.
            lineStart = out.size() - 2;
        }
    }
    out += u"\r\n";
}

// A [key] line of Wine's hive syntax, so that the hive's own parser reads the values below it.
std::string hiveKeyLine(std::u16string_view path) {
    std::string line = "[";
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find(u'\\', start);
        // Each name is escaped for the hive syntax with [ and ] escaped as well. Names are joined
        // by a doubled backslash, so Software\A becomes [Software\\A].
        line += escapeWineString(path.substr(start, end - start), "[]");
        if (end == std::u16string_view::npos)
            break;
        line += "\\\\";
        start = end + 1;
    }
    return line + "]\n";
}

// The path of a [HKEY_...\path] line without its root; nullopt for a line that is no key line.
std::optional<std::u16string> exportedKeyPath(std::u16string_view line) {
    if (line.size() < 2 || line.front() != u'[' || line.back() != u']')
        return std::nullopt;
    const std::u16string_view full = line.substr(1, line.size() - 2);
    const std::size_t slash = full.find(u'\\');
    // A line with no backslash, a bare root, maps to the empty path. The root's name is not
    // compared, and a path that does not normalize rejects the line.
    return normalizeKeyPath(slash == std::u16string_view::npos ? u"" : full.substr(slash + 1));
}

std::u16string textOf(std::string_view bytes) {
    // Bytes with the UTF-16LE mark are read as UTF-16; anything else is read as UTF-8. Invalid
    // UTF-8 becomes empty text, which is then reported as an empty file.
    if (bytes.starts_with(kUtf16LeMark))
        return utf16FromData(bytes.substr(kUtf16LeMark.size()));
    return utf8ToUtf16(bytes).value_or(std::u16string());
}

} // namespace

std::u16string_view regEditRootName(RootKey root) {
    return root == RootKey::CurrentUser ? u"HKEY_CURRENT_USER" : u"HKEY_LOCAL_MACHINE";
}

std::string writeRegEditFile(std::span<const RegEditKey> keys) {
    std::u16string text(kHeader);
    text += u"\r\n";
    for (const RegEditKey& key : keys) {
        text += u"\r\n[";
        text += regEditRootName(key.root);
        if (!key.path.empty())
            text += u'\\' + key.path;
        text += u"]\r\n";
        for (const RegistryValue& value : key.values)
            appendValueLine(text, value);
    }
    return std::string(kUtf16LeMark) + dataFromUtf16(text);
}

RegEditRead readRegEditExport(std::string_view bytes) {
    const std::u16string text = textOf(bytes);
    RegEditRead read;
    // Rewritten in the hive's syntax, line for line, so that the hive's parser checks it.
    std::string hiveText = "WINE REGISTRY Version 2\n";
    std::size_t pos = 0;
    bool headerSeen = false;
    int lineNumber = 0;
    // Reading stops at the first defect, so the line number in the defect is that of the first bad
    // line.
    while (pos < text.size() && read.defect.empty()) {
        std::size_t end = text.find_first_of(u"\r\n", pos);
        if (end == std::u16string::npos)
            end = text.size();
        const std::u16string_view line = std::u16string_view(text).substr(pos, end - pos);
        // A CRLF pair is skipped as one line end, and a lone CR or LF as one.
        pos = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
        ++lineNumber;
        if (!headerSeen) {
            headerSeen = true;
            // Only the first line is compared, whole, with the header.
            if (line != kHeader)
                read.defect = "不是注册表编辑器文件（第一行不对）";
        } else if (line.starts_with(u'[')) {
            if (const auto path = exportedKeyPath(line))
                hiveText += hiveKeyLine(*path);
            else
                read.defect = "第 " + std::to_string(lineNumber) + " 行的注册表项名无法识别";
        } else {
            // Value lines, continuation lines and blank lines pass to the hive parser unchanged,
            // and that parser is what validates them.
            hiveText += utf16ToUtf8(line);
            hiveText += '\n';
        }
    }
    // Input with no lines at all has no header.
    if (!headerSeen)
        read.defect = "文件是空的";
    if (!read.defect.empty())
        return read;
    const RegistryHive hive = parseHive(std::move(hiveText));
    if (!hive.defect().empty()) {
        read.defect = hive.defect();
        return read;
    }
    // Keys come in the hive's order, and keyAt parses each one as it is taken.
    for (std::size_t i = 0; i < hive.keyCount(); ++i)
        read.keys.push_back(hive.keyAt(i));
    return read;
}

} // namespace vellicor
