/*
 * Reads and rewrites one key of INI text the way QSettings lays it out. Both entry points split
 * the text with iniLines into lines, each keeping its exact bytes and a content view without the
 * ';' comment and line end. Each line is then classified by parsedLine as a section header, a key
 * line or neither. Reading tracks the current section, unescapes the last matching raw value and
 * strips QSettings' '@' markers. Writing drops every matching key line, copies all other lines
 * byte for byte and inserts one freshly escaped line, with no state kept between calls.
 */
#include "data/SettingsIniText.h"

#include "platform/text/HexDigit.h"
#include "platform/text/Utf8.h"

#include <cstddef>
#include <vector>

namespace vellicor {

namespace {

// A line of the file: its bytes with the line end, and what is left of them for the reader
// once a ';' comment and the line end are taken off.
struct IniLine {
    std::string_view whole;
    std::string_view content;
};

// An escaped line end stays inside its line, so a continued value is one entry. Once a ';' outside
// quotes starts the comment, the rest is consumed unscanned, so a backslash there joins nothing.
// Example: "a=1 ; c\r\n" gives whole as all nine bytes and content "a=1 ". Empty text gives no
// lines, and a last line without a line end is still one.
std::vector<IniLine> iniLines(std::string_view text) {
    std::vector<IniLine> lines;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t begin = i;
        std::size_t contentEnd = std::string_view::npos;
        bool quoted = false;
        while (i < text.size() && text[i] != '\n' && text[i] != '\r') {
            const char c = text[i++];
            if (contentEnd != std::string_view::npos)
                continue;
            // The byte after a backslash is taken whatever it is, so \" does not toggle quoting
            // and \; starts no comment.
            if (c == '\\' && i < text.size()) {
                // An escaped line end continues the line.
                const char escaped = text[i++];
                // A backslash before \r\n swallows both bytes, so the pair does not end the line.
                if (escaped == '\r' && i < text.size() && text[i] == '\n')
                    ++i;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == ';' && !quoted) {
                contentEnd = i - 1;
            }
        }
        const std::size_t end = contentEnd == std::string_view::npos ? i : contentEnd;
        // One \r, one \n, or \r\n ends the line; "\n\r" ends it at the \n and leaves an empty line
        // after it.
        if (i < text.size() && text[i] == '\r')
            ++i;
        if (i < text.size() && text[i] == '\n')
            ++i;
        lines.push_back({text.substr(begin, i - begin), text.substr(begin, end - begin)});
    }
    return lines;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs count as blanks; other control characters stay part of a name or value.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Section names and keys are written with %XX for what an INI name cannot hold.
std::string percentDecoded(std::string_view name) {
    std::string decoded;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // An escape needs two hex digits after '%', otherwise the '%' is kept as written: "a%3Db"
        // decodes to "a=b", while "a%zz" stays as it is.
        if (name[i] == '%' && i + 2 < name.size() && hexDigitValue(name[i + 1]) >= 0 &&
            hexDigitValue(name[i + 2]) >= 0) {
            decoded +=
                static_cast<char>(hexDigitValue(name[i + 1]) * 16 + hexDigitValue(name[i + 2]));
            i += 2;
        } else {
            decoded += name[i];
        }
    }
    return decoded;
}

// What a line is to the reader: a section header, a key with its raw value, or neither.
struct ParsedLine {
    std::optional<std::string> section;
    std::optional<std::string> key;
    std::string_view rawValue;
};

// A line starting with '[' is a header only if a ']' follows; the name is the trimmed, decoded
// text up to the first ']', and anything after it is ignored. Other lines split at the first '=',
// so "k=a=b" has key "k" and raw value "a=b", and "=v" gives an empty key. The raw value keeps its
// leading blanks but none trailing, since the whole line was trimmed.
ParsedLine parsedLine(std::string_view content) {
    const std::string_view line = trimmed(content);
    if (line.starts_with('[')) {
        const std::size_t close = line.find(']');
        if (close != std::string_view::npos)
            return {percentDecoded(trimmed(line.substr(1, close - 1))), std::nullopt, {}};
        return {};
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return {};
    return {std::nullopt, percentDecoded(trimmed(line.substr(0, equals))), line.substr(equals + 1)};
}

char namedEscape(char c) {
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return c;
    default:
        // '\0' marks an unnamed letter, since no named escape is NUL; unless the letter is 'x' or
        // an octal digit, the caller drops it together with its backslash.
        return '\0';
    }
}

// A \x or octal escape: as many digits as follow, kept to one UTF-16 unit as QSettings does.
std::size_t appendNumberEscape(std::string_view raw, std::size_t i, int base, std::string& out) {
    const std::size_t first = i;
    char16_t unit = 0;
    while (i < raw.size()) {
        const int digit = hexDigitValue(raw[i]);
        if (digit < 0 || digit >= base)
            break;
        // Digits accumulate without limit and the cast keeps the low 16 bits: "\x10041" reads
        // 0x10041 and keeps 0x0041, "A". With no digit after "\x", nothing is written and the
        // index comes back unmoved.
        unit = static_cast<char16_t>(unit * base + digit);
        ++i;
    }
    if (i > first)
        out += utf16ToUtf8(std::u16string(1, unit));
    return i;
}

std::size_t skipBlanks(std::string_view raw, std::size_t i) {
    while (i < raw.size() && isBlank(raw[i]))
        ++i;
    return i;
}

// Quotes and escapes undone; nothing for a list, which a bare ',' makes.
std::optional<std::string> unescapedValue(std::string_view raw) {
    std::string out;
    bool inQuotes = false;
    bool wasQuoted = false;
    std::size_t keep = 0; // trailing blanks before this are the value's own
    std::size_t i = skipBlanks(raw, 0);
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            // A backslash that ends the value is dropped.
            if (++i >= raw.size())
                break;
            const char escaped = raw[i++];
            if (const char named = namedEscape(escaped); named != '\0')
                out += named;
            else if (escaped == 'x')
                i = appendNumberEscape(raw, i, 16, out);
            else if (escaped >= '0' && escaped <= '7')
                i = appendNumberEscape(raw, i - 1, 8, out);
            // Moving keep past an escape protects blanks it produced, such as a final "\t", from
            // the trim below.
            keep = out.size();
        } else if (c == '"') {
            wasQuoted = true;
            inQuotes = !inQuotes;
            // After a closing quote, blanks up to the next text are skipped, so "a" "b" reads as
            // "ab".
            i = inQuotes ? i + 1 : skipBlanks(raw, i + 1);
            if (!inQuotes)
                keep = out.size();
        } else if (c == ',' && !inQuotes) {
            return std::nullopt;
        } else {
            // The run starts at i+1, so a ',' inside quotes, where the previous run stopped, is
            // copied as text instead of being looked at again.
            const std::size_t end = raw.find_first_of("\\\",", i + 1);
            out += raw.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
            i = end == std::string_view::npos ? raw.size() : end;
        }
    }
    // Only an unquoted value loses trailing blanks, and only those after the last escape or
    // closing quote.
    if (!wasQuoted)
        while (out.size() > keep && isBlank(out.back()))
            out.pop_back();
    return out;
}

// QSettings marks values that are not plain text with '@' and doubles a leading '@' of text.
std::string textOfSettingValue(std::string_view value) {
    // Works on the already unescaped text: "@String(a b)" gives "a b" and "@@x" gives "@x"; any
    // other '@' text comes back unchanged.
    for (const std::string_view form : {"@String(", "@ByteArray("})
        if (value.starts_with(form) && value.ends_with(')'))
            return std::string(value.substr(form.size(), value.size() - form.size() - 1));
    if (value.starts_with("@@"))
        value.remove_prefix(1);
    return std::string(value);
}

const char kHexDigits[] = "0123456789abcdef";

// One or two lowercase digits: 0x1b gives "\x1b", 0x05 gives "\x5".
std::string hexEscape(unsigned char c) {
    std::string escape = "\\x";
    if (c >= 16)
        escape += kHexDigits[c / 16];
    escape += kHexDigits[c % 16];
    return escape;
}

// As QSettings writes text: escapes for control characters, quotes when ';', ',', '=' or
// blanks at either end would change how it reads back, UTF-8 as it is.
std::string escapedValue(std::string_view value) {
    // A leading '@' is doubled so it is not read back as one of the markers textOfSettingValue
    // strips: "@a" is written "@@a".
    const std::string text = value.starts_with('@') ? "@" + std::string(value) : std::string(value);
    std::string out;
    // Only a space at either end needs quotes; a tab is escaped as \t below.
    bool needsQuotes = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    bool afterNumberEscape = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        // A \0 or \xN escape reads on through any hex digits that follow, so a hex digit right
        // after one is escaped too, and the chain goes on: bytes 01 'a' 'b' 'z' give
        // "\x1\x61\x62z".
        if (afterNumberEscape && hexDigitValue(c) >= 0) {
            out += hexEscape(byte);
            continue;
        }
        afterNumberEscape = false;
        if (c == '\0') {
            out += "\\0";
            afterNumberEscape = true;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte <= 0x1F) {
            // Letters and control characters alternate here, so a found control character has its
            // letter just before it; a byte at or below 0x1F never matches a letter.
            const std::string_view named = "a\ab\bf\fn\nr\rt\tv\v";
            const std::size_t at = named.find(c);
            if (at != std::string_view::npos) {
                out += '\\';
                out += named[at - 1];
            } else {
                out += hexEscape(byte);
                afterNumberEscape = true;
            }
        } else {
            // Bytes from 0x80 up, the UTF-8 of non-ASCII text, and DEL go out unchanged.
            out += c;
        }
    }
    return needsQuotes ? '"' + out + '"' : out;
}

// A line end is added only when the copied line lacked one, as a last source line can, so a key
// line or header appended next does not run onto it.
void appendLine(std::string& out, std::string_view line) {
    out += line;
    if (!out.empty() && out.back() != '\n' && out.back() != '\r')
        out += '\n';
}

} // namespace

std::optional<std::string> settingsIniValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
    std::optional<std::string> value;
    bool inSection = false;
    // Keys before the first header belong to no section and never match; a "[]" header matches an
    // empty section name.
    for (const IniLine& line : iniLines(text)) {
        const ParsedLine parsed = parsedLine(line.content);
        if (parsed.section)
            inSection = *parsed.section == section;
        else if (inSection && parsed.key == key)
            value = unescapedValue(parsed.rawValue);
    }
    if (!value)
        return std::nullopt;
    return textOfSettingValue(*value);
}

std::string withSettingsIniValue(std::string_view text, std::string_view section,
                                 std::string_view key, std::string_view value) {
    // The key here, like the section name below, is written as given, without percent encoding.
    const std::string keyLine = std::string(key) + "=" + escapedValue(value) + "\n";
    std::string out;
    bool inSection = false;
    bool written = false;
    for (const IniLine& line : iniLines(text)) {
        const ParsedLine parsed = parsedLine(line.content);
        if (parsed.section)
            inSection = *parsed.section == section;
        // Every key line under every header of that section is dropped, along with its trailing
        // comment and any lines it continues with a backslash.
        if (inSection && parsed.key == key)
            continue;
        appendLine(out, line.whole);
        // The new line goes right after the first matching header, so the key becomes that
        // section's first.
        if (parsed.section && inSection && !written) {
            out += keyLine;
            written = true;
        }
    }
    if (!written) {
        // After appendLine the text ends with a line end, so this '\n' leaves one empty line
        // before the new section.
        if (!out.empty())
            out += '\n';
        out += "[" + std::string(section) + "]\n" + keyLine;
    }
    return out;
}

} // namespace vellicor
