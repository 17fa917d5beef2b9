#include "platform/registry/HiveParser.h"

#include "platform/registry/RegistryName.h"
#include "platform/registry/WineString.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <string>

namespace vellicor {

// Builds the index of a hive as the parser finds its blocks. Wine writes keys in order, and a
// key is found by a binary search over them: each key is compared with the one before, which
// also finds a key given twice. The keys of a file out of order are put in order at its end by
// merging the runs that are.
class HiveIndexer {
public:
    HiveIndexer(RegistryHive& hive, std::string text) : hive_(hive) {
        hive_.text_ = std::move(text);
    }

    std::string_view text() const { return hive_.text_; }
    void setHeader(std::string_view header) { hive_.header_ = std::string(header); }
    void setDefect(std::string defect) { hive_.setDefect(std::move(defect)); }

    // plainPath: the path as the [key] line holds it when its names are plain ASCII, else
    // empty.
    void addBlock(std::string_view plainPath, std::size_t leading, std::size_t start,
                  std::size_t end) {
        auto& blocks = hive_.blocks_;
        blocks.push_back({static_cast<std::uint32_t>(leading), static_cast<std::uint32_t>(start),
                          static_cast<std::uint32_t>(end)});
        plainPaths_.push_back(plainPath);
        const auto block = static_cast<std::uint32_t>(blocks.size() - 1);
        if (block > 0 && compare(block - 1, block) > 0)
            runStarts_.push_back(block);
    }

    void finish() {
        const auto count = static_cast<std::uint32_t>(hive_.blocks_.size());
        hive_.parsed_.resize(count);
        if (runStarts_.size() == 1)
            return;
        std::vector<std::uint32_t> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::vector<std::uint32_t> merged(count);
        // Neighbouring runs merge in pairs, halving their number each round.
        for (std::vector<std::uint32_t> starts = runStarts_; starts.size() > 1;) {
            starts.push_back(count);
            std::vector<std::uint32_t> next;
            for (std::size_t i = 0; i + 1 < starts.size(); i += 2) {
                const std::uint32_t last = starts[std::min(i + 2, starts.size() - 1)];
                merge(order, starts[i], starts[i + 1], last, merged);
                next.push_back(starts[i]);
            }
            order.swap(merged);
            starts.swap(next);
        }
        hive_.order_ = std::move(order);
    }

private:
    // Compares the paths of two blocks; one path given twice is reported.
    int compare(std::uint32_t a, std::uint32_t b) {
        const int order = !plainPaths_[a].empty() && !plainPaths_[b].empty()
                              ? comparePlainKeyPaths(plainPaths_[a], plainPaths_[b])
                              : compareKeyPaths(hive_.pathInText(a), hive_.pathInText(b));
        if (order == 0)
            reportTwice(std::max(a, b));
        return order;
    }

    // Merges the ranks [first, middle) and [middle, last) of from into to, taking from each
    // side in turn the keys that go before the other side's next one. A key on both sides is
    // compared with its twin on the way.
    void merge(const std::vector<std::uint32_t>& from, std::uint32_t first, std::uint32_t middle,
               std::uint32_t last, std::vector<std::uint32_t>& to) {
        std::uint32_t a = first;
        std::uint32_t b = middle;
        auto out = to.begin() + first;
        while (a < middle && b < last) {
            const std::uint32_t aEnd = endOf(
                from, a, middle, [&](std::uint32_t block) { return compare(block, from[b]) <= 0; });
            out = std::copy(from.begin() + a, from.begin() + aEnd, out);
            a = aEnd;
            if (a == middle)
                break;
            const std::uint32_t bEnd = endOf(
                from, b, last, [&](std::uint32_t block) { return compare(block, from[a]) < 0; });
            out = std::copy(from.begin() + b, from.begin() + bEnd, out);
            b = bEnd;
        }
        out = std::copy(from.begin() + a, from.begin() + middle, out);
        std::copy(from.begin() + b, from.begin() + last, out);
    }

    // Where the ranks from first on that go before stop, found by steps that double, then a
    // binary search: one run's keys mostly come many in a row. Every rank that goes before and
    // is followed by one that does not was checked with goesBefore.
    template <typename GoesBefore>
    static std::uint32_t endOf(const std::vector<std::uint32_t>& ranks, std::uint32_t first,
                               std::uint32_t last, GoesBefore goesBefore) {
        std::uint32_t known = first; // the ranks before it go before
        std::uint32_t probe = first;
        for (std::uint32_t step = 1; probe < last && goesBefore(ranks[probe]); step *= 2) {
            known = probe + 1;
            probe += step;
        }
        return static_cast<std::uint32_t>(
            std::partition_point(ranks.begin() + known, ranks.begin() + std::min(probe, last),
                                 goesBefore) -
            ranks.begin());
    }

    void reportTwice(std::uint32_t block) {
        const std::string_view before =
            std::string_view(hive_.text_).substr(0, hive_.blocks_[block].start);
        const auto line = std::count(before.begin(), before.end(), '\n') + 1;
        hive_.setDefect("第 " + std::to_string(line) + " 行的注册表项重复出现");
    }

    RegistryHive& hive_;
    std::vector<std::string_view> plainPaths_; // per block
    std::vector<std::uint32_t> runStarts_{0};  // blocks that sort before the one before them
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
        if (indexer_ != nullptr)
            indexer_->addBlock(plainPath_, keyLeading_, keyStart_, end);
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
        // A whole file's keys are only indexed: a plain name is compared as it stands.
        plainPath_ = indexer_ != nullptr ? plainKeyName(line, pos) : std::string_view();
        std::optional<std::u16string_view> path;
        if (!plainPath_.empty()) {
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
        if (key_ != nullptr) {
            key_->path = *path;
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
    std::string_view plainPath_; // of the current key when it is plain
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
