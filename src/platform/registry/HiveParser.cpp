#include "platform/registry/HiveParser.h"

#include "platform/registry/RegistryName.h"
#include "platform/registry/WineString.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <type_traits>

namespace vellicor {

// Builds the index of a hive as the parser finds its blocks.
class HiveIndexer {
public:
    HiveIndexer(RegistryHive& hive, std::string text) : hive_(hive) {
        hive_.text_ = std::move(text);
        // Every block starts with a '[': a bound that spares growing the index as it fills.
        std::size_t brackets = 0;
        const char* end = hive_.text_.data() + hive_.text_.size();
        for (const char* at = hive_.text_.data();
             (at = static_cast<const char*>(
                  std::memchr(at, '[', static_cast<std::size_t>(end - at)))) != nullptr;
             ++at)
            ++brackets;
        hive_.blocks_.reserve(brackets);
        hive_.parsed_.reserve(brackets);
        hive_.keys_.reserve(brackets);
    }

    std::string_view text() const { return hive_.text_; }
    void setHeader(std::string_view header) { hive_.header_ = std::string(header); }
    void setDefect(std::string defect) { hive_.setDefect(std::move(defect)); }

    // path: names joined by single backslashes.
    void addBlock(std::u16string_view path, std::size_t leading, std::size_t start,
                  std::size_t end) {
        addBlock(path, 1, leading, start, end);
    }
    // escapedPath: ASCII names joined by doubled backslashes, as a key line holds them.
    void addEscapedBlock(std::string_view escapedPath, std::size_t leading, std::size_t start,
                         std::size_t end) {
        addBlock(escapedPath, 2, leading, start, end);
    }

private:
    template <typename Unit>
    void addBlock(std::basic_string_view<Unit> path, std::size_t separatorWidth,
                  std::size_t leading, std::size_t start, std::size_t end) {
        const auto block = static_cast<std::uint32_t>(hive_.blocks_.size());
        hive_.blocks_.push_back({static_cast<std::uint32_t>(leading),
                                 static_cast<std::uint32_t>(start),
                                 static_cast<std::uint32_t>(end)});
        hive_.parsed_.emplace_back();
        // Blocks come in tree order, so a key mostly shares its ancestors with the one before.
        RegistryHive::PathHash hash;
        std::size_t depth = 0;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const auto unit =
                static_cast<char16_t>(static_cast<std::make_unsigned_t<Unit>>(path[i]));
            if (unit == u'\\') {
                const std::uint64_t ancestor = hash.value();
                if (depth >= lastAncestors_.size())
                    lastAncestors_.resize(depth + 1);
                if (lastAncestors_[depth] != ancestor)
                    hive_.ancestors_.push_back({ancestor, block});
                lastAncestors_[depth++] = ancestor;
                i += separatorWidth - 1;
            }
            hash.add(unit);
        }
        hive_.keys_.push_back({hash.value(), block});
    }

public:
    void finish() {
        auto& keys = hive_.keys_;
        sortByHash(keys);
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (keys[i].pathHash == keys[i - 1].pathHash &&
                compareKeyPaths(hive_.pathOf(keys[i - 1].block), hive_.pathOf(keys[i].block)) ==
                    0) {
                const std::string_view before =
                    std::string_view(hive_.text_).substr(0, hive_.blocks_[keys[i].block].start);
                const auto line = std::count(before.begin(), before.end(), '\n') + 1;
                hive_.setDefect("第 " + std::to_string(line) + " 行的注册表项重复出现");
            }
        }
        auto& ancestors = hive_.ancestors_;
        sortByHash(ancestors);
        ancestors.erase(std::unique(ancestors.begin(), ancestors.end(),
                                    [](const RegistryHive::Entry& a, const RegistryHive::Entry& b) {
                                        return a.pathHash == b.pathHash;
                                    }),
                        ancestors.end());
    }

private:
    // Hashes are spread evenly: one pass puts each entry in a bucket by its top bits, with about
    // one entry to a bucket, and an insertion sort puts the few of a bucket in order. A
    // comparison sort of a large file's keys costs many times as much, in cache misses mostly.
    static void sortByHash(std::vector<RegistryHive::Entry>& entries) {
        const int bits = std::bit_width(entries.size());
        if (bits < 8) {
            std::sort(entries.begin(), entries.end());
            return;
        }
        const int shift = 64 - bits;
        std::vector<std::uint32_t> next((std::size_t{1} << bits) + 1, 0);
        for (const RegistryHive::Entry& entry : entries)
            ++next[(entry.pathHash >> shift) + 1];
        std::partial_sum(next.begin(), next.end(), next.begin());
        std::vector<RegistryHive::Entry> sorted(entries.size());
        for (const RegistryHive::Entry& entry : entries)
            sorted[next[entry.pathHash >> shift]++] = entry;
        for (std::size_t i = 1; i < sorted.size(); ++i)
            for (std::size_t j = i; j > 0 && sorted[j] < sorted[j - 1]; --j)
                std::swap(sorted[j], sorted[j - 1]);
        entries.swap(sorted);
    }

    RegistryHive& hive_;
    std::vector<std::uint64_t> lastAncestors_; // per depth, of the block before
};

namespace {

constexpr std::string_view kFirstLine = "WINE REGISTRY Version 2";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The value of each hex digit, -1 for any other character.
constexpr auto kHexValues = [] {
    std::array<std::int8_t, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[static_cast<std::size_t>(c)] =
            static_cast<std::int8_t>(c >= '0' && c <= '9'   ? c - '0'
                                     : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                     : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                            : -1);
    return values;
}();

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

// Reads the lines of a Wine registry file. Over the whole file it checks every line and hands
// the key blocks to the indexer without keeping their values; over one block it keeps them.
class Parser {
public:
    Parser(std::string_view text, HiveIndexer* indexer, HiveKey* key)
        : text_(text), indexer_(indexer), key_(key) {}

    void scanFile() {
        std::string_view line;
        if (!nextLine(line) || line != kFirstLine) {
            indexer_->setDefect("不是 Wine 注册表文件（第一行不对）");
            return;
        }
        if (!text_.empty() && text_.back() != '\n')
            indexer_->setDefect("文件不完整（最后一行没有结束）");
        contentEnd_ = next_;
        readLines();
    }

    void readBlock() { readLines(); }

private:
    void readLines() {
        std::string_view line;
        while (nextLine(line))
            readLine(line);
        closeSection(text_.size());
    }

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

    // A block read alone was checked with its file; its defects are the file's.
    void defect(const std::string& what) {
        if (indexer_ != nullptr)
            indexer_->setDefect("第 " + std::to_string(lineNumber_) + " 行" + what);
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
            if (indexer_ != nullptr)
                indexer_->setHeader(text_.substr(0, end));
            return;
        }
        if (!keyValid_)
            return;
        if (indexer_ != nullptr && !escapedPath_.empty())
            indexer_->addEscapedBlock(escapedPath_, keyLeading_, keyStart_, end);
        else if (indexer_ != nullptr)
            indexer_->addBlock(path_, keyLeading_, keyStart_, end);
        else
            key_->text = std::string(text_.substr(keyStart_, end - keyStart_));
        keyValid_ = false;
    }

    void startKey(std::string_view line) {
        closeSection(contentEnd_);
        inKey_ = true;
        keyStart_ = lineStart_;
        keyLeading_ = contentEnd_;
        contentEnd_ = next_;

        std::size_t pos = 1;
        // A whole file's keys are only indexed: a plain name is hashed as it stands.
        escapedPath_ = indexer_ != nullptr ? plainKeyName(line, pos) : std::string_view();
        std::optional<std::u16string_view> path;
        if (!escapedPath_.empty()) {
            path.emplace();
        } else {
            if (!parseWineString(line, pos, ']', name_)) {
                defect("的注册表项名没有结束");
                return;
            }
            path = normalizedKeyPathIn(name_);
        }
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        std::uint32_t seconds = 0;
        while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9')
            seconds = seconds * 10 + static_cast<std::uint32_t>(line[pos++] - '0');
        if (!path || !onlyBlanksFrom(line, pos)) {
            defect("的注册表项名无法识别");
            return;
        }
        keyValid_ = true;
        path_ = *path;
        if (key_ != nullptr) {
            key_->path = path_;
            key_->time.unixSeconds = seconds;
        }
    }

    // Most key names are ASCII, their names joined by doubled backslashes: such a name is its
    // path as it stands. The others (escapes, UTF-8, stray backslashes) are read in full. Moves
    // pos past the name's ']' when it is plain; empty when it is not.
    static std::string_view plainKeyName(std::string_view line, std::size_t& pos) {
        bool afterSeparator = true; // none may lead, follow another or end the path
        for (std::size_t p = pos; p < line.size(); ++p) {
            const auto c = static_cast<unsigned char>(line[p]);
            if (c == ']') {
                if (afterSeparator)
                    return {};
                const std::string_view name = line.substr(pos, p - pos);
                pos = p + 1;
                return name;
            }
            if (c >= 0x80)
                return {};
            if (c == '\\' && (afterSeparator || ++p >= line.size() || line[p] != '\\'))
                return {};
            afterSeparator = c == '\\';
        }
        return {};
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
        if (!keyValid_)
            return;
        constexpr std::string_view kTime = "#time=";
        if (line.starts_with(kTime)) {
            std::size_t pos = kTime.size();
            const auto time = readHex(line, pos, 16);
            if (!time || !onlyBlanksFrom(line, pos))
                defect("的时间无法识别");
            else if (key_ != nullptr)
                key_->time.fileTime = *time;
            return;
        }
        if (key_ != nullptr)
            key_->otherLines.emplace_back(line);
    }

    void readValue(std::string_view line) {
        if (!keyValid_) {
            if (!inKey_)
                defect("的值不属于任何注册表项");
            return;
        }
        RegistryValue& value = value_;
        value.name.clear();
        value.data.clear();
        std::size_t pos = 1;
        if (line.front() == '"' && !(key_ != nullptr ? parseWineString(line, pos, '"', value.name)
                                                     : skipWineString(line, pos, '"'))) {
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
        if (!readData(line, pos, value) || key_ == nullptr)
            return;
        if (RegistryValue* earlier = key_->findValue(value.name)) {
            // A name given twice: the later data counts, as when Wine loads the file.
            earlier->type = value.type;
            earlier->data = value.data;
        } else {
            key_->values.push_back(value);
        }
    }

    bool readData(std::string_view line, std::size_t pos, RegistryValue& value) {
        const std::string_view data = line.substr(pos);
        if (data.starts_with('"'))
            return readText(line, pos + 1, RegSz, value);
        static constexpr struct {
            std::string_view tag;
            std::uint32_t type;
        } kTextTags[] = {{"str:\"", RegSz}, {"str(2):\"", RegExpandSz}, {"str(7):\"", RegMultiSz}};
        if (data.starts_with('s'))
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
            return readHexList(line, pos + 4, value);
        }
        if (data.starts_with("hex(")) {
            pos += 4;
            const auto type = readHex(line, pos, 8);
            if (!type || line.substr(pos, 2) != "):") {
                defect("的数据类型无法识别");
                return false;
            }
            value.type = static_cast<std::uint32_t>(*type);
            return readHexList(line, pos + 2, value);
        }
        defect("的数据类型无法识别");
        return false;
    }

    bool readText(std::string_view line, std::size_t pos, std::uint32_t type,
                  RegistryValue& value) {
        text_16_.clear();
        const bool ended = key_ != nullptr ? parseWineString(line, pos, '"', text_16_)
                                           : skipWineString(line, pos, '"');
        if (!ended || !onlyBlanksFrom(line, pos)) {
            defect("的文本没有结束");
            return false;
        }
        value.type = type;
        if (key_ != nullptr) {
            text_16_.push_back(u'\0');
            value.data = dataFromUtf16(text_16_);
        }
        return true;
    }

    // Comma separated bytes; a line ending in a backslash goes on in the next line. Over a whole
    // file the bytes are only checked.
    bool readHexList(std::string_view line, std::size_t pos, RegistryValue& value) {
        std::string* const bytes = key_ != nullptr ? &value.data : nullptr;
        while (true) {
            while (pos + 1 < line.size()) {
                const int high = kHexValues[static_cast<unsigned char>(line[pos])];
                const int low = kHexValues[static_cast<unsigned char>(line[pos + 1])];
                if ((high | low) < 0)
                    break;
                if (bytes != nullptr)
                    bytes->push_back(static_cast<char>(high << 4 | low));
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
    HiveIndexer* indexer_;       // over a whole file
    HiveKey* key_;               // over one block
    std::size_t next_ = 0;       // start of the next line
    std::size_t lineStart_ = 0;  // start of the current line
    std::size_t contentEnd_ = 0; // end of the last line that is not blank
    int lineNumber_ = 0;
    bool inKey_ = false;
    bool keyValid_ = false;
    std::size_t keyStart_ = 0;
    std::size_t keyLeading_ = 0;
    std::u16string_view path_;     // of the current key, in name_, unless it is plain
    std::string_view escapedPath_; // of the current key when it is plain
    // Reused from line to line, so that checking a file hardly allocates.
    std::u16string name_;
    std::u16string text_16_;
    RegistryValue value_;
};

} // namespace

RegistryHive parseHive(std::string text) {
    RegistryHive hive;
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        hive.setDefect("文件太大");
        return hive;
    }
    HiveIndexer indexer(hive, std::move(text));
    Parser(indexer.text(), &indexer, nullptr).scanFile();
    indexer.finish();
    return hive;
}

HiveKey parseKeyBlock(std::string_view block) {
    HiveKey key;
    Parser(block, nullptr, &key).readBlock();
    return key;
}

} // namespace vellicor
