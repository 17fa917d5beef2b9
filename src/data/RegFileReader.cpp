#include "data/RegFileReader.h"

#include "data/AnsiCodePageText.h"
#include "data/GbkCharacters.h"
#include "data/RegFileContentBuilder.h"
#include "data/RegFileError.h"
#include "platform/registry/RegistryValue.h"
#include "platform/text/Gbk.h"
#include "platform/text/HexDigit.h"

#include <limits>

namespace vellicor {

namespace {

constexpr std::string_view kRegedit4 = "REGEDIT4";
constexpr std::string_view kRegedit5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kCurrentUserRoot = "HKEY_CURRENT_USER";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The roots regedit opens; only their full names, in either case.
constexpr std::string_view kRoots[] = {"HKEY_LOCAL_MACHINE",  "HKEY_USERS",     "HKEY_CLASSES_ROOT",
                                       "HKEY_CURRENT_CONFIG", kCurrentUserRoot, "HKEY_DYN_DATA"};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view stripLeft(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view stripRight(std::string_view text) {
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isTextType(unsigned type) {
    return type == RegSz || type == RegExpandSz || type == RegMultiSz;
}

// A hexadecimal number as the C library's strtoul reads it: blanks, a sign and "0x" may come
// first. Moves text past it; nullopt when no digit was read or the number overflows.
std::optional<std::uint64_t> readHexNumber(std::string_view& text) {
    std::string_view rest = text;
    while (!rest.empty() && (isBlank(rest.front()) || rest.front() == '\v' || rest.front() == '\f'))
        rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X') &&
        hexDigitValue(rest[2]) >= 0)
        rest.remove_prefix(2);
    std::uint64_t number = 0;
    std::size_t digits = 0;
    for (; digits < rest.size() && hexDigitValue(rest[digits]) >= 0; ++digits) {
        if (number > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
        number = number << 4 | static_cast<std::uint64_t>(hexDigitValue(rest[digits]));
    }
    if (digits == 0 || number > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    text = rest.substr(digits);
    return negative && number != 0 ? (std::uint64_t{1} << 32) - number : number;
}

// A value line that cannot be read; what says why.
struct Unreadable {
    std::string what;
};

// Reads a file line by line as regedit does: a line it cannot read is skipped (and listed),
// a key whose root it does not know takes no values, text types in an 8-bit file are read in
// the ANSI code page. Only a file that is no registry file at all is refused.
class RegFileParser {
public:
    RegFileParser(std::string_view text, bool utf16, std::string_view fileName)
        : text_(text), utf16_(utf16), fileName_(fileName) {}

    RegFileContent run() {
        readHeader();
        std::string line;
        while (nextLine(line))
            readLine(line);
        if (!builder_.setsAnything() && !readAKey_)
            throw RegFileError("注册表文件 \"" + fileName_ + "\" 中没有能读取的注册表项或值");
        return builder_.take();
    }

private:
    // Lines end at CR, LF or CR LF; a NUL ends a line's text. An 8-bit line is read in the
    // ANSI code page, as regedit converts each line it reads.
    bool nextLine(std::string& line) {
        if (next_ >= text_.size())
            return false;
        const std::size_t end = std::min(text_.find_first_of("\r\n", next_), text_.size());
        std::string_view raw = text_.substr(next_, end - next_);
        raw = raw.substr(0, raw.find('\0'));
        next_ = end + (text_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++lineNumber_;
        line = utf16_ ? std::string(raw) : asAnsiCodePageReadsIt(raw);
        return true;
    }

    void readHeader() {
        std::string line;
        if (text_.empty() || !nextLine(line))
            throw RegFileError("注册表文件 \"" + fileName_ + "\" 是空的");
        const std::string_view header = stripRight(stripLeft(line));
        if (header != kRegedit4 && header != kRegedit5)
            throw RegFileError("注册表文件 \"" + fileName_ +
                               "\" 第 1 行不是注册表文件的开头，应为 \"REGEDIT4\" 或 \"Windows "
                               "Registry Editor Version 5.00\"");
        hexTextIsUtf16_ = header == kRegedit5;
    }

    void readLine(std::string_view rawLine) {
        const std::string_view line = stripLeft(rawLine);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            return;
        if (line.front() == '[')
            return readKeyLine(line.substr(1));
        if (line.front() == '"' || line.front() == '@')
            return readValueLine(line);
        builder_.ignoredLine(lineNumber_, "无法识别，已跳过");
    }

    // The key runs to the last ']' of the line; a blank right after '[' or no ']' leaves the
    // line unread and the key before it open.
    void readKeyLine(std::string_view line) {
        std::size_t close = std::string_view::npos;
        for (std::size_t i = 0; i < line.size(); i += gbkCharacterSize(line, i))
            if (line[i] == ']')
                close = i;
        if (line.empty() || isBlank(line.front()) || close == std::string_view::npos) {
            builder_.ignoredLine(lineNumber_, "注册表项名无法识别，已跳过");
            return;
        }
        readAKey_ = true;
        const std::string_view path = line.substr(0, close);
        if (path.starts_with('-')) {
            key_ = RegFileKey::None;
            builder_.ignoredLine(lineNumber_,
                                 "删除注册表项 [" + gbkToUtf8(path.substr(1)) + "] 的指令被忽略");
            return;
        }
        key_ = openKey(path);
        if (key_ == RegFileKey::None)
            builder_.ignoredLine(lineNumber_, "注册表项 [" + gbkToUtf8(path) +
                                                  "] 无法打开（根项名无法识别），其中的值都被忽略");
        else if (key_ == RegFileKey::Other)
            builder_.foreignKey(lineNumber_, path);
    }

    // A root by its full name, then the path; the path must not start with a backslash.
    static RegFileKey openKey(std::string_view path) {
        for (const std::string_view root : kRoots) {
            const bool named = path.size() >= root.size() &&
                               gbkEqualIgnoringAsciiCase(path.substr(0, root.size()), root) &&
                               (path.size() == root.size() || path[root.size()] == '\\');
            if (!named)
                continue;
            const std::string_view rest = path.substr(std::min(path.size(), root.size() + 1));
            if (!rest.empty() && rest.front() == '\\')
                return RegFileKey::None;
            return root == kCurrentUserRoot ? RegFileContentBuilder::currentUserKey(rest)
                                            : RegFileKey::Other;
        }
        return RegFileKey::None;
    }

    void readValueLine(std::string_view line) {
        const int valueLine = lineNumber_;
        std::optional<std::string> name;
        try {
            if (line.front() == '@') {
                line.remove_prefix(1);
                name.emplace();
            } else {
                line.remove_prefix(1);
                name = readQuoted(line, "值名");
            }
            line = stripLeft(line);
            if (line.empty() || line.front() != '=')
                throw Unreadable{"缺少 \"=\""};
            line = stripRight(stripLeft(line.substr(1)));
            if (!line.empty() && line.front() == '-') {
                expectLineEnd(line.substr(1));
                builder_.deleteValue(valueLine, key_, *name);
                return;
            }
            const auto [type, data] = readData(line);
            builder_.setValue(valueLine, key_, *name, type, data);
        } catch (const Unreadable& unreadable) {
            builder_.unreadableValue(valueLine, key_, name, unreadable.what);
        }
    }

    // Text up to the closing quote. \n and \r stand for line breaks, any other escaped
    // character for itself; \0 is refused.
    std::string readQuoted(std::string_view& line, const char* what) {
        std::string text;
        std::size_t i = 0;
        while (true) {
            if (i >= line.size())
                throw Unreadable{std::string(what) + "没有结束"};
            if (gbkCharacterSize(line, i) == 2) {
                text.append(line.substr(i, 2));
                i += 2;
                continue;
            }
            char c = line[i];
            if (c == '"')
                break;
            if (c == '\\') {
                if (++i >= line.size() || line[i] == '0')
                    throw Unreadable{std::string(what) + "中有无法识别的转义符"};
                c = line[i] == 'n' ? '\n' : line[i] == 'r' ? '\r' : line[i];
                if (gbkCharacterSize(line, i) == 2)
                    continue;
            }
            text.push_back(c);
            ++i;
        }
        line.remove_prefix(i + 1);
        return text;
    }

    static void expectLineEnd(std::string_view rest) {
        rest = stripLeft(rest);
        if (!rest.empty() && rest.front() != ';')
            throw Unreadable{"数据后面还有无法识别的内容"};
    }

    // The type names are matched as written: "HEX(7):" or "DWORD:" is no type regedit knows.
    std::pair<unsigned, std::string> readData(std::string_view line) {
        if (line.starts_with('"')) {
            line.remove_prefix(1);
            std::string text = readQuoted(line, "字符串");
            expectLineEnd(line);
            // The registry hands a string value over with its terminating NUL.
            return {RegSz, text + '\0'};
        }
        if (line.starts_with("dword:"))
            return {RegDword, readDword(line.substr(6))};
        if (line.starts_with("hex:"))
            return {RegBinary, readHexBytes(line.substr(4), RegBinary)};
        if (line.starts_with("hex(")) {
            line.remove_prefix(4);
            if (line.empty() || line.size() < 2 || line[1] == 'x' || line[1] == 'X')
                throw Unreadable{"数据类型无法识别"};
            const std::optional<std::uint64_t> type = readHexNumber(line);
            if (!type || !line.starts_with("):"))
                throw Unreadable{"数据类型无法识别"};
            const auto typeNumber = static_cast<unsigned>(*type);
            return {typeNumber, readHexBytes(line.substr(2), typeNumber)};
        }
        throw Unreadable{"数据类型无法识别"};
    }

    static std::string readDword(std::string_view line) {
        line = stripLeft(line);
        if (line.empty())
            throw Unreadable{"DWORD 值无法识别"};
        std::size_t n = 0;
        std::uint32_t number = 0;
        while (n < line.size() && hexDigitValue(line[n]) >= 0)
            number = number << 4 | static_cast<std::uint32_t>(hexDigitValue(line[n++]));
        if (n > 8)
            throw Unreadable{"DWORD 值无法识别"};
        expectLineEnd(line.substr(n));
        std::string bytes;
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>(number >> shift & 0xFF));
        return bytes;
    }

    // Comma-separated bytes; a backslash after a comma continues the data on the next line
    // (blank and comment lines between are passed over). Text types come back as an ANSI
    // program reads them; an odd byte of UTF-16 text is dropped.
    std::string readHexBytes(std::string_view rest, unsigned type) {
        std::string bytes;
        std::string continued;
        while (true) {
            const std::optional<std::uint64_t> byte = readHexNumber(rest);
            if (!byte) {
                rest = stripLeft(rest);
                if (rest.empty() || rest.front() == ';')
                    break;
                if (rest.front() != '\\')
                    throw Unreadable{"十六进制数据无法识别"};
                if (!stripLeft(rest.substr(1)).empty() && stripLeft(rest.substr(1)).front() != ';')
                    throw Unreadable{"续行符 \"\\\" 后面还有内容"};
                if (!nextContinuation(continued))
                    break;
                rest = continued;
                continue;
            }
            if (*byte > 0xFF)
                throw Unreadable{"十六进制数据无法识别"};
            bytes.push_back(static_cast<char>(*byte));
            if (rest.starts_with(',')) {
                rest.remove_prefix(1);
                continue;
            }
            expectLineEndOfHex(rest);
            break;
        }
        return isTextType(type) ? textData(bytes) : bytes;
    }

    static void expectLineEndOfHex(std::string_view rest) {
        rest = stripLeft(rest);
        if (!rest.empty() && rest.front() != ';')
            throw Unreadable{"十六进制数据无法识别"};
    }

    // The next line that holds data; false at the end of the file, where the data ends.
    bool nextContinuation(std::string& line) {
        while (nextLine(line)) {
            const std::string_view data = stripLeft(line);
            if (data.empty() || data.front() == ';')
                continue;
            if (hexDigitValue(data.front()) < 0)
                throw Unreadable{"续行的数据无法识别"};
            return true;
        }
        return false;
    }

    std::string textData(std::string_view bytes) const {
        return hexTextIsUtf16_ ? utf16ToGbk(utf16FromData(bytes)) : asAnsiCodePageReadsIt(bytes);
    }

    std::string_view text_;
    bool utf16_;
    std::string fileName_;
    std::size_t next_ = 0;
    int lineNumber_ = 0;
    bool hexTextIsUtf16_ = false;
    bool readAKey_ = false;
    RegFileKey key_ = RegFileKey::None;
    RegFileContentBuilder builder_;
};

} // namespace

RegFileContent readRegFile(std::string_view bytes, std::string_view fileName) {
    const auto error = [&](const std::string& what) {
        return RegFileError("注册表文件 \"" + std::string(fileName) + "\" " + what);
    };
    if (bytes.starts_with(kUtf16BeMark))
        throw error("是 UTF-16 big-endian 文本，无法读取");
    if (!bytes.starts_with(kUtf16LeMark))
        return RegFileParser(bytes, false, fileName).run();
    bytes.remove_prefix(kUtf16LeMark.size());
    if (bytes.size() % 2 != 0)
        throw error("的 UTF-16 文本字节数是奇数");
    const std::string text = utf16ToGbk(utf16FromData(bytes));
    return RegFileParser(text, true, fileName).run();
}

} // namespace vellicor
