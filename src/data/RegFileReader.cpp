#include "data/RegFileReader.h"

#include "data/GameGatewayValues.h"
#include "data/GatewayValue.h"
#include "data/GbkCharacters.h"
#include "data/IntegerText.h"
#include "data/RegFileError.h"
#include "platform/files/ReadableFile.h"
#include "platform/text/Gbk.h"

#include <algorithm>
#include <iterator>

namespace vellicor {

namespace {

constexpr std::string_view kRegedit4 = "REGEDIT4";
constexpr std::string_view kRegedit5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kDiablo2Key = "Software\\Blizzard Entertainment\\Diablo II";
constexpr std::string_view kBnetIpName = "BNETIP";
constexpr unsigned kRegSz = 1;
constexpr unsigned kRegExpandSz = 2;
constexpr unsigned kRegMultiSz = 7;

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

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           gbkEqualIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The data of one value line as the registry would hold it.
struct ValueData {
    enum class Form { String, Dword, Hex, Deletion } form;
    unsigned type = 0; // for Hex: the registry type, hex: being REG_BINARY
    std::string bytes; // GBK for strings and converted text types
};

enum class KeyKind { None, Other, WarCraft3, BattleNet, Diablo2 };

class RegFileParser {
public:
    RegFileParser(std::string_view text, std::string_view fileName)
        : text_(text), fileName_(fileName) {}

    RegFileContent run() {
        readHeader();
        std::string_view line;
        while (nextLine(line))
            readLine(line);
        return std::move(content_);
    }

private:
    [[noreturn]] void fail(const std::string& what) const { failAt(lineNumber_, what); }

    [[noreturn]] void failAt(int line, const std::string& what) const {
        throw RegFileError("注册表文件 \"" + fileName_ + "\" 第 " + std::to_string(line) + " 行" +
                           what);
    }

    void note(const std::string& what) {
        content_.ignored.push_back("第 " + std::to_string(lineNumber_) + " 行：" + what);
    }

    bool nextLine(std::string_view& line) {
        if (next_ > text_.size())
            return false;
        const std::size_t end = text_.find('\n', next_);
        const std::size_t lineEnd = end == std::string_view::npos ? text_.size() : end;
        line = text_.substr(next_, lineEnd - next_);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        next_ = lineEnd + 1;
        ++lineNumber_;
        return true;
    }

    void readHeader() {
        std::string_view line;
        if (text_.empty())
            throw RegFileError("注册表文件 \"" + fileName_ + "\" 是空的");
        nextLine(line);
        line = stripRight(line);
        if (line == kRegedit4)
            textIsUtf16_ = false;
        else if (line == kRegedit5)
            textIsUtf16_ = true;
        else
            fail("不是注册表文件的开头，应为 \"REGEDIT4\" 或 \"Windows Registry Editor Version "
                 "5.00\"");
    }

    void readLine(std::string_view rawLine) {
        const std::string_view line = stripLeft(rawLine);
        if (line.empty() || line.front() == ';')
            return;
        if (line.front() == '[')
            readKeyLine(stripRight(line));
        else if (line.front() == '"' || line.front() == '@')
            readValueLine(line);
        else
            fail("：无法识别");
    }

    void readKeyLine(std::string_view line) {
        // The closing bracket must be a character of its own, not a GBK trail byte.
        std::size_t last = 0;
        for (std::size_t i = 0; i < line.size(); i += gbkCharacterSize(line, i))
            last = i;
        if (line.size() < 2 || last != line.size() - 1 || line.back() != ']')
            fail("的注册表项名没有结束");
        std::string_view path = line.substr(1, line.size() - 2);
        if (!path.empty() && path.front() == '-') {
            key_ = KeyKind::Other;
            note("删除注册表项 [" + gbkToUtf8(path.substr(1)) + "] 的指令被忽略");
            return;
        }
        key_ = keyKind(path);
    }

    static KeyKind keyKind(std::string_view path) {
        if (startsWithIgnoringCase(path, "HKEY_CURRENT_USER\\"))
            path.remove_prefix(18);
        else if (startsWithIgnoringCase(path, "HKCU\\"))
            path.remove_prefix(5);
        else
            return KeyKind::Other;
        if (gbkEqualIgnoringAsciiCase(path, GameGatewayValues::of(gkWarCraft3).key))
            return KeyKind::WarCraft3;
        if (gbkEqualIgnoringAsciiCase(path, GameGatewayValues::of(gkStarCraft).key))
            return KeyKind::BattleNet;
        if (gbkEqualIgnoringAsciiCase(path, kDiablo2Key))
            return KeyKind::Diablo2;
        return KeyKind::Other;
    }

    void readValueLine(std::string_view line) {
        const int valueLine = lineNumber_;
        std::string name;
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else {
            line.remove_prefix(1);
            name = readQuoted(line, "的值名");
        }
        line = stripLeft(line);
        if (line.empty() || line.front() != '=')
            fail("：缺少 \"=\"");
        line = stripLeft(line.substr(1));
        if (key_ == KeyKind::None)
            fail("的值不属于任何注册表项");
        const ValueData data = readData(line);
        store(name, data, valueLine);
    }

    // Text up to the closing quote, with the escapes \\ and \" (the only ones regedit
    // takes); line is left behind the closing quote.
    std::string readQuoted(std::string_view& line, const char* what) {
        std::string text;
        std::size_t i = 0;
        while (true) {
            if (i >= line.size())
                fail(std::string(what) + "没有结束");
            if (gbkCharacterSize(line, i) == 2) {
                text.append(line.substr(i, 2));
                i += 2;
                continue;
            }
            const char c = line[i];
            if (c == '"')
                break;
            if (c == '\\') {
                if (i + 1 >= line.size() || (line[i + 1] != '\\' && line[i + 1] != '"'))
                    fail(std::string(what) + "中转义符 \"\\\" 后只能是 \"\\\" 或 \"\"\"");
                ++i;
            }
            text.push_back(line[i]);
            ++i;
        }
        line.remove_prefix(i + 1);
        return text;
    }

    void expectLineEnd(std::string_view rest) {
        rest = stripLeft(rest);
        if (!rest.empty() && rest.front() != ';')
            fail("：数据后面还有无法识别的内容");
    }

    ValueData readData(std::string_view line) {
        if (!line.empty() && line.front() == '-') {
            expectLineEnd(line.substr(1));
            return {ValueData::Form::Deletion, 0, {}};
        }
        if (!line.empty() && line.front() == '"') {
            line.remove_prefix(1);
            std::string text = readQuoted(line, "的字符串");
            expectLineEnd(line);
            return {ValueData::Form::String, kRegSz, std::move(text)};
        }
        if (startsWithIgnoringCase(line, "dword:"))
            return readDword(line.substr(6));
        if (startsWithIgnoringCase(line, "hex:"))
            return {ValueData::Form::Hex, 3, readHexBytes(line.substr(4))};
        if (startsWithIgnoringCase(line, "hex(")) {
            const std::size_t close = line.find("):");
            const std::string_view digits =
                close == std::string_view::npos ? std::string_view{} : line.substr(4, close - 4);
            const bool valid =
                !digits.empty() && digits.size() <= 8 &&
                digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
            if (!valid)
                fail("的数据类型无法识别");
            unsigned type = 0;
            for (char c : digits)
                type = type << 4 | static_cast<unsigned>(hexDigit(c));
            std::string bytes = readHexBytes(line.substr(close + 2));
            if (textIsUtf16_ && isTextType(type))
                bytes = utf16TextToGbk(bytes);
            return {ValueData::Form::Hex, type, std::move(bytes)};
        }
        fail("的数据类型无法识别");
    }

    ValueData readDword(std::string_view line) {
        std::size_t n = 0;
        std::uint32_t number = 0;
        while (n < line.size() && hexDigit(line[n]) >= 0)
            number = number << 4 | static_cast<std::uint32_t>(hexDigit(line[n++]));
        if (n == 0 || n > 8)
            fail("的 DWORD 值无法识别");
        expectLineEnd(line.substr(n));
        std::string bytes;
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>(number >> shift & 0xFF));
        return {ValueData::Form::Dword, 4, std::move(bytes)};
    }

    static bool isTextType(unsigned type) {
        return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
    }

    std::string utf16TextToGbk(std::string_view bytes) {
        if (bytes.size() % 2 != 0)
            fail("的 UTF-16 数据字节数是奇数");
        std::u16string text(bytes.size() / 2, u'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                            static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
        return utf16ToGbk(text);
    }

    // Comma-separated bytes of one or two hex digits; a backslash at the end of a line
    // continues the data on the next line.
    std::string readHexBytes(std::string_view rest) {
        std::string bytes;
        while (true) {
            rest = stripLeft(rest);
            if (rest.empty() || rest.front() == ';')
                return bytes;
            if (rest.front() == '\\') {
                if (!stripLeft(rest.substr(1)).empty())
                    fail("：续行符 \"\\\" 后面还有内容");
                if (!nextLine(rest))
                    fail("：数据到文件末尾还没有结束");
                continue;
            }
            std::size_t n = 0;
            int byte = 0;
            while (n < rest.size() && n < 3 && hexDigit(rest[n]) >= 0)
                byte = byte << 4 | hexDigit(rest[n++]);
            if (n == 0 || n > 2)
                fail("的十六进制数据无法识别");
            bytes.push_back(static_cast<char>(byte));
            rest = stripLeft(rest.substr(n));
            if (!rest.empty() && rest.front() == ',')
                rest.remove_prefix(1);
            else if (!rest.empty() && rest.front() != '\\' && rest.front() != ';')
                fail("的十六进制数据无法识别");
        }
    }

    void store(const std::string& name, const ValueData& data, int valueLine) {
        const auto game = gatewayGame(name);
        if (game) {
            if (data.form == ValueData::Form::Deletion) {
                note("删除值 \"" + gbkToUtf8(name) + "\" 的指令被忽略");
                return;
            }
            if (data.form == ValueData::Form::Dword)
                fail("的 \"" + gbkToUtf8(name) + "\" 是 DWORD，不是 Gateway 列表");
            // The registry hands a string value over with its terminating NUL.
            const std::string value =
                data.form == ValueData::Form::String ? data.bytes + '\0' : data.bytes;
            content_.gatewayLists[static_cast<std::size_t>(*game)] =
                gatewayList(*game, value, valueLine);
            return;
        }
        if (key_ == KeyKind::Diablo2 && gbkEqualIgnoringAsciiCase(name, kBnetIpName)) {
            if (data.form == ValueData::Form::String ||
                (data.form == ValueData::Form::Hex && isTextType(data.type))) {
                content_.diablo2BnetIp = data.bytes.substr(0, data.bytes.find('\0'));
            } else {
                note("\"BNETIP\" 不是字符串，已忽略");
            }
        }
    }

    std::optional<GameKind> gatewayGame(std::string_view name) const {
        for (const GameKind game : {gkWarCraft3, gkDiablo2, gkStarCraft}) {
            const bool inKey =
                game == gkWarCraft3 ? key_ == KeyKind::WarCraft3 : key_ == KeyKind::BattleNet;
            if (inKey && gbkEqualIgnoringAsciiCase(name, GameGatewayValues::of(game).writeName))
                return game;
        }
        return std::nullopt;
    }

    RegFileGatewayList gatewayList(GameKind game, std::string_view value, int valueLine) {
        const std::vector<std::string_view> elements = splitGatewayValue(value);
        RegFileGatewayList list;
        list.line = valueLine;
        const int rowCount = gatewayRowCount(static_cast<int>(elements.size()));
        for (int row = 0; row < rowCount; ++row) {
            GatewayRecord rec{};
            const std::size_t first = 2 + static_cast<std::size_t>(row) * 3;
            const std::size_t present = std::min<std::size_t>(3, elements.size() - first);
            if (present > 0)
                rec.Address.assign(elements[first]);
            if (present > 1)
                rec.TimeZone.assign(elements[first + 1]);
            if (present > 2)
                rec.Name.assign(elements[first + 2]);
            list.gateways.push_back(rec);
        }
        if (elements.size() >= 2) {
            int index = 0;
            try {
                index = strToInt(elements[1]);
            } catch (const ConversionError&) {
                failAt(valueLine,
                       "：Gateway 列表的默认序号 \"" + gbkToUtf8(elements[1]) + "\" 不是整数");
            }
            // Zero-based for WarCraft III, one-based for the other games.
            const long long row = game == gkWarCraft3 ? index : index - 1LL;
            if (row >= 0 && row < rowCount)
                list.defaultRow = static_cast<int>(row);
        }
        return list;
    }

    std::string_view text_;
    std::string fileName_;
    std::size_t next_ = 0;
    int lineNumber_ = 0;
    bool textIsUtf16_ = false;
    KeyKind key_ = KeyKind::None;
    RegFileContent content_;
};

// The file's text as GBK: 8-bit text is taken as it is, UTF-16LE after its mark converted.
std::string fileText(std::string_view bytes, std::string_view fileName) {
    const auto error = [&](const std::string& what) {
        return RegFileError("注册表文件 \"" + std::string(fileName) + "\" " + what);
    };
    if (bytes.starts_with(kUtf16BeMark))
        throw error("是 UTF-16 big-endian 文本，无法读取");
    if (!bytes.starts_with(kUtf16LeMark))
        return std::string(bytes);
    bytes.remove_prefix(kUtf16LeMark.size());
    if (bytes.size() % 2 != 0)
        throw error("的 UTF-16 文本字节数是奇数");
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return utf16ToGbk(text);
}

} // namespace

RegFileContent readRegFile(std::string_view bytes, std::string_view fileName) {
    const std::string text = fileText(bytes, fileName);
    return RegFileParser(text, fileName).run();
}

RegFileContent readRegFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    ReadableFile opened(file);
    if (!opened.ok() && S_ISDIR(opened.info().st_mode))
        throw RegFileError("注册表文件 \"" + name + "\" 是一个文件夹");
    if (!opened.ok())
        throw RegFileError("无法打开注册表文件 \"" + name + "\"：" + opened.problem());
    const std::optional<std::string> bytes = opened.readAtMost(kMaxRegFileSize + 1);
    if (!bytes)
        throw RegFileError("无法读取注册表文件 \"" + name + "\"：" + opened.problem());
    if (bytes->size() > kMaxRegFileSize)
        throw RegFileError("注册表文件 \"" + name + "\" 太大，不是 Gateway 列表文件");
    return readRegFile(*bytes, name);
}

} // namespace vellicor
