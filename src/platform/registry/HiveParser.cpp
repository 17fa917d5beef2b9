#include "platform/registry/HiveParser.h"

#include "platform/registry/RegistryName.h"
#include "platform/registry/WineString.h"

#include <optional>
#include <string>

namespace vellicor {

namespace {

constexpr std::string_view kFirstLine = "WINE REGISTRY Version 2";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string_view stripLeft(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

bool onlyBlanksFrom(std::string_view s, std::size_t pos) {
    return pos >= s.size() || stripLeft(s.substr(pos)).empty();
}

// Reads 1 to maxDigits hex digits at s[pos].
std::optional<std::uint64_t> readHex(std::string_view s, std::size_t& pos, std::size_t maxDigits) {
    std::uint64_t value = 0;
    std::size_t digits = 0;
    while (pos < s.size() && isHexDigit(s[pos]) && digits < maxDigits) {
        const char c = s[pos++];
        value = value * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    RegistryHive run() {
        std::string_view line;
        if (!nextLine(line) || line != kFirstLine) {
            hive_.setDefect("不是 Wine 注册表文件（第一行不对）");
            return std::move(hive_);
        }
        if (!text_.empty() && text_.back() != '\n')
            hive_.setDefect("文件不完整（最后一行没有结束）");
        contentEnd_ = next_;
        while (nextLine(line))
            readLine(line);
        closeSection(text_.size());
        return std::move(hive_);
    }

private:
    bool nextLine(std::string_view& line) {
        if (next_ >= text_.size())
            return false;
        lineStart_ = next_;
        const auto end = text_.find('\n', next_);
        const std::size_t lineEnd = end == std::string_view::npos ? text_.size() : end;
        line = text_.substr(next_, lineEnd - next_);
        next_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++lineNumber_;
        return true;
    }

    void defect(const std::string& what) {
        hive_.setDefect("第 " + std::to_string(lineNumber_) + " 行" + what);
    }

    void readLine(std::string_view rawLine) {
        const std::string_view line = stripLeft(rawLine);
        if (line.empty())
            return; // blank lines belong to whatever follows them
        if (line.front() == '[') {
            startKey(line);
            return;
        }
        if (line.front() == '#' || line.front() == ';')
            readComment(line);
        else if (line.front() == '"' || line.front() == '@')
            readValue(line);
        else
            defect("无法识别");
        contentEnd_ = next_;
    }

    // Ends the header or the current key at position end of the text.
    void closeSection(std::size_t end) {
        if (!inKey_) {
            hive_.setHeader(std::string(text_.substr(0, end)));
            return;
        }
        if (!key_)
            return;
        key_->text = std::string(text_.substr(keyStart_, end - keyStart_));
        if (!hive_.appendKey(std::move(*key_)))
            hive_.setDefect("第 " + std::to_string(keyLine_) + " 行的注册表项重复出现");
        key_.reset();
    }

    void startKey(std::string_view line) {
        closeSection(contentEnd_);
        inKey_ = true;
        keyStart_ = lineStart_;
        keyLine_ = lineNumber_;
        const std::string leading(text_.substr(contentEnd_, lineStart_ - contentEnd_));
        contentEnd_ = next_;

        std::size_t pos = 1;
        std::u16string name;
        if (!parseWineString(line, pos, ']', name)) {
            defect("的注册表项名没有结束");
            return;
        }
        const auto path = normalizeKeyPath(name);
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        std::uint32_t seconds = 0;
        while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9')
            seconds = seconds * 10 + static_cast<std::uint32_t>(line[pos++] - '0');
        if (!path || !onlyBlanksFrom(line, pos)) {
            defect("的注册表项名无法识别");
            return;
        }
        key_.emplace();
        key_->path = *path;
        key_->time.unixSeconds = seconds;
        key_->leading = leading;
    }

    void readComment(std::string_view line) {
        if (!inKey_) {
            constexpr std::string_view kArch = "#arch=";
            if (line.starts_with(kArch)) {
                const auto arch = line.substr(kArch.size());
                if (arch != "win32" && arch != "win64")
                    defect("的系统架构未知");
            }
            return;
        }
        if (!key_)
            return;
        constexpr std::string_view kTime = "#time=";
        if (line.starts_with(kTime)) {
            std::size_t pos = kTime.size();
            const auto time = readHex(line, pos, 16);
            if (!time || !onlyBlanksFrom(line, pos))
                defect("的时间无法识别");
            else
                key_->time.fileTime = *time;
            return;
        }
        key_->otherLines.emplace_back(line);
    }

    void readValue(std::string_view line) {
        if (!key_) {
            if (!inKey_)
                defect("的值不属于任何注册表项");
            return;
        }
        RegistryValue value;
        std::size_t pos = 1;
        if (line.front() == '"' && !parseWineString(line, pos, '"', value.name)) {
            defect("的值名没有结束");
            return;
        }
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        if (pos >= line.size() || line[pos] != '=') {
            defect("缺少“=”");
            return;
        }
        ++pos;
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        if (!readData(line, pos, value))
            return;
        if (RegistryValue* earlier = key_->findValue(value.name)) {
            // A name given twice: the later data counts, as when Wine loads the file.
            earlier->type = value.type;
            earlier->data = std::move(value.data);
        } else {
            key_->values.push_back(std::move(value));
        }
    }

    bool readData(std::string_view line, std::size_t pos, RegistryValue& value) {
        const std::string_view data = line.substr(pos);
        static constexpr struct {
            std::string_view tag;
            std::uint32_t type;
        } kTextTags[] = {{"\"", RegSz},
                         {"str:\"", RegSz},
                         {"str(2):\"", RegExpandSz},
                         {"str(7):\"", RegMultiSz}};
        for (const auto& tag : kTextTags)
            if (data.starts_with(tag.tag))
                return readText(line, pos + tag.tag.size(), tag.type, value);
        if (data.starts_with("dword:")) {
            pos += 6;
            const auto number = readHex(line, pos, 8);
            if (!number || !onlyBlanksFrom(line, pos)) {
                defect("的 DWORD 值无法识别");
                return false;
            }
            value.type = RegDword;
            const auto n = static_cast<std::uint32_t>(*number);
            value.data = {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8 & 0xFF),
                          static_cast<char>(n >> 16 & 0xFF), static_cast<char>(n >> 24 & 0xFF)};
            return true;
        }
        if (data.starts_with("hex:")) {
            value.type = RegBinary;
            return readHexList(line, pos + 4, value.data);
        }
        if (data.starts_with("hex(")) {
            pos += 4;
            const auto type = readHex(line, pos, 8);
            if (!type || line.substr(pos, 2) != "):") {
                defect("的数据类型无法识别");
                return false;
            }
            value.type = static_cast<std::uint32_t>(*type);
            return readHexList(line, pos + 2, value.data);
        }
        defect("的数据类型无法识别");
        return false;
    }

    bool readText(std::string_view line, std::size_t pos, std::uint32_t type,
                  RegistryValue& value) {
        std::u16string text;
        if (!parseWineString(line, pos, '"', text) || !onlyBlanksFrom(line, pos)) {
            defect("的文本没有结束");
            return false;
        }
        text.push_back(u'\0');
        value.type = type;
        value.data = dataFromUtf16(text);
        return true;
    }

    // Comma separated bytes; a line ending in a backslash goes on in the next line.
    bool readHexList(std::string_view line, std::size_t pos, std::string& bytes) {
        while (true) {
            while (pos + 1 < line.size() && isHexDigit(line[pos]) && isHexDigit(line[pos + 1])) {
                std::size_t digit = pos;
                bytes.push_back(static_cast<char>(*readHex(line, digit, 2)));
                pos += 2;
                if (pos < line.size() && line[pos] == ',')
                    ++pos;
                else
                    break;
            }
            while (pos < line.size() && isBlank(line[pos]))
                ++pos;
            if (pos >= line.size())
                return true;
            if (line[pos] != '\\' || !onlyBlanksFrom(line, pos + 1)) {
                defect("的十六进制数据无法识别");
                return false;
            }
            if (!nextLine(line)) {
                defect("的十六进制数据没有结束");
                return false;
            }
            pos = 0;
            while (pos < line.size() && isBlank(line[pos]))
                ++pos;
        }
    }

    std::string_view text_;
    std::size_t next_ = 0;       // start of the next line
    std::size_t lineStart_ = 0;  // start of the current line
    std::size_t contentEnd_ = 0; // end of the last line that is not blank
    int lineNumber_ = 0;
    bool inKey_ = false;
    std::size_t keyStart_ = 0;
    int keyLine_ = 0;
    std::optional<HiveKey> key_;
    RegistryHive hive_;
};

} // namespace

RegistryHive parseHive(std::string_view text) {
    return Parser(text).run();
}

} // namespace vellicor
