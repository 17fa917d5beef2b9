/*
 * Holds a Wine registry hive as its file text plus a table of blocks, one per key. Each key is
 * parsed only when it is first asked for. Lookups binary-search ranks in key-path order, with
 * blockAt turning a rank into a block. A block's path comes from its parsed key when there is one,
 * and otherwise from the block's first line. obtainKey inserts new keys at their sorted place.
 * serialize emits the header, unchanged blocks copied from the text and changed blocks
 * reformatted; flatten does the same inside text_ and drops the parsed keys it rewrote.
 */
#include "platform/registry/RegistryHive.h"

#include "platform/registry/HiveFormat.h"
#include "platform/registry/HiveParser.h"
#include "platform/registry/RegistryName.h"
#include "platform/registry/WineString.h"

#include <algorithm>

namespace vellicor {

namespace {

// The first names of path, as many as names; empty when it has fewer.
std::u16string_view leadingNames(std::u16string_view path, std::size_t names) {
    // Walks backslashes: for A\B\C, 2 names give A\B, 3 give the whole path and 4 give empty.
    std::size_t end = 0;
    for (std::size_t n = 0; n < names; ++n) {
        end = path.find(u'\\', n == 0 ? 0 : end + 1);
        if (end == std::u16string_view::npos)
            return n + 1 == names ? path : std::u16string_view();
    }
    return path.substr(0, end);
}

} // namespace

RegistryHive::RegistryHive() = default;
RegistryHive::~RegistryHive() = default;
RegistryHive::RegistryHive(RegistryHive&&) noexcept = default;
RegistryHive& RegistryHive::operator=(RegistryHive&&) noexcept = default;

std::string RegistryHive::arch() const {
    constexpr std::string_view kTag = "\n#arch=";
    const auto found = header_.find(kTag);
    if (found == std::string::npos)
        return {};
    const auto start = found + kTag.size();
    // The tag is matched only after a newline, and its value runs to the end of that line, or to
    // the end of the header when no newline follows.
    return header_.substr(start, header_.find('\n', start) - start);
}

void RegistryHive::setDefect(std::string defect) {
    // Only the first defect is kept; later ones are dropped.
    if (defect_.empty())
        defect_ = std::move(defect);
}

std::u16string RegistryHive::pathInText(std::uint32_t block) const {
    std::string_view line = std::string_view(text_).substr(blocks_[block].start);
    line = line.substr(0, line.find('\n'));
    std::size_t pos = line.find('[') + 1; // after the blanks a line may start with
    std::u16string name;
    parseWineString(line, pos, ']', name);
    // A name that does not normalize gives the empty path.
    return normalizeKeyPath(name).value_or(std::u16string());
}

std::u16string RegistryHive::pathOf(std::uint32_t block) const {
    return parsed_[block] ? parsed_[block]->path : pathInText(block);
}

bool RegistryHive::changed(std::uint32_t block) const {
    // Only a parsed key flagged as modified can differ from the file.
    if (!parsed_[block] || !parsed_[block]->modified)
        return false;
    const Block& b = blocks_[block];
    if (b.end == 0)
        return true; // made since the file was read
    const HiveKey& key = *parsed_[block];
    // A modified key is compared with its block parsed afresh, so a key set back to its old values
    // is not rewritten. Only values and other lines are compared.
    const HiveKey read = parseKeyBlock(std::string_view(text_).substr(b.start, b.end - b.start));
    return key.values != read.values || key.otherLines != read.otherLines;
}

bool RegistryHive::hasChanges() const {
    for (std::uint32_t i = 0; i < blocks_.size(); ++i)
        if (changed(i))
            return true;
    return false;
}

HiveKey& RegistryHive::parsedKey(std::uint32_t block) const {
    if (!parsed_[block]) {
        const Block& b = blocks_[block];
        const std::string_view text(text_);
        auto key = std::make_unique<HiveKey>(parseKeyBlock(text.substr(b.start, b.end - b.start)));
        key->leading = text.substr(b.leading, b.start - b.leading);
        parsed_[block] = std::move(key);
    }
    return *parsed_[block];
}

const HiveKey& RegistryHive::keyAt(std::size_t index) const {
    return parsedKey(static_cast<std::uint32_t>(index));
}

std::uint32_t RegistryHive::rankOf(std::u16string_view path) const {
    // A lower-bound search returns the first rank whose path is not before path, or the block
    // count when every path is. For example, with paths A, B, D, looking up C gives 2.
    std::uint32_t first = 0;
    for (auto count = static_cast<std::uint32_t>(blocks_.size()); count > 0;) {
        const std::uint32_t half = count / 2;
        if (compareKeyPaths(pathOf(blockAt(first + half)), path) < 0) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

std::uint32_t RegistryHive::blockOf(std::u16string_view path) const {
    const std::uint32_t rank = rankOf(path);
    // A missing key is signalled by the block count.
    if (rank < blocks_.size() && compareKeyPaths(pathOf(blockAt(rank)), path) == 0)
        return blockAt(rank);
    return static_cast<std::uint32_t>(blocks_.size());
}

const HiveKey* RegistryHive::findKey(std::u16string_view path) const {
    const std::uint32_t block = blockOf(path);
    return block < blocks_.size() ? &parsedKey(block) : nullptr;
}

// A key sorts right before its subkeys: the first key not before path is path or a subkey
// when either exists.
bool RegistryHive::keyExists(std::u16string_view path) const {
    // The empty path, the root, always exists.
    if (path.empty())
        return true;
    const std::uint32_t rank = rankOf(path);
    if (rank == blocks_.size())
        return false;
    // names is path's name count, 2 for A\B. The key at rank is cut to that many names, so a
    // subkey A\B\C proves A\B exists even without a block of its own.
    const auto names = static_cast<std::size_t>(std::count(path.begin(), path.end(), u'\\')) + 1;
    return compareKeyPaths(leadingNames(pathOf(blockAt(rank)), names), path) == 0;
}

HiveKey& RegistryHive::obtainKey(std::u16string_view path, KeyTime created) {
    const auto count = static_cast<std::uint32_t>(blocks_.size());
    // An existing key is returned as it is, and created is not applied to it.
    if (const std::uint32_t found = blockOf(path); found < count)
        return parsedKey(found);

    // Right before the key that follows it, where Wine writes it.
    const std::uint32_t rank = rankOf(path);
    const std::uint32_t position = rank < count ? blockAt(rank) : count;
    // When order_ is filled, every block index from position on moves up by one, and the new
    // block's index is inserted at its rank.
    if (!order_.empty()) {
        for (std::uint32_t& block : order_)
            if (block >= position)
                ++block;
        order_.insert(order_.begin() + rank, position);
    }
    auto key = std::make_unique<HiveKey>();
    key->path = std::u16string(path);
    key->time = created;
    key->leading.push_back('\n'); // the blank line before a block
    key->modified = true;
    // A Block of {0, 0, 0} marks a key with no text yet; changed() treats an end of 0 as a key
    // made since the file was read.
    blocks_.insert(blocks_.begin() + position, Block{0, 0, 0});
    parsed_.insert(parsed_.begin() + position, std::move(key));
    return *parsed_[position];
}

std::string RegistryHive::serialize() const {
    std::string out = header_;
    for (std::uint32_t i = 0; i < blocks_.size(); ++i) {
        if (changed(i)) {
            out += parsed_[i]->leading;
            out += formatKeyBlock(*parsed_[i]);
        } else {
            // Unchanged blocks are copied from the text along with their leading blank lines.
            out.append(text_, blocks_[i].leading, blocks_[i].end - blocks_[i].leading);
        }
    }
    return out;
}

// Blocks lie one after the other from the end of the header. The changed ones are replaced in
// place; the text moves along, but is neither copied whole nor held twice.
const std::string& RegistryHive::flatten() {
    // A hive never read from a file has no text yet. Starting the text with the header makes
    // offsets in text_ begin at the header's size.
    if (text_.empty())
        text_ = header_;
    auto cursor = static_cast<std::uint32_t>(header_.size()); // where the next block starts
    for (std::uint32_t i = 0; i < blocks_.size(); ++i) {
        Block& b = blocks_[i];
        const std::uint32_t leadingSize = b.start - b.leading;
        std::uint32_t size = b.end - b.leading;
        if (changed(i)) {
            const HiveKey& key = *parsed_[i];
            const std::string block = key.leading + formatKeyBlock(key);
            // The replacement happens at cursor, not at b.leading, because earlier replacements
            // may have moved this block's text and cursor is where it now starts.
            text_.replace(cursor, size, block);
            size = static_cast<std::uint32_t>(block.size());
            b = Block{cursor, cursor + static_cast<std::uint32_t>(key.leading.size()),
                      cursor + size};
            // The parsed copy is dropped, so the next access parses the new text.
            parsed_[i].reset(); // read again from its new text when asked for
        } else {
            b = Block{cursor, cursor + leadingSize, cursor + size};
            if (parsed_[i] && parsed_[i]->modified)
                parsed_[i].reset(); // stamped, yet as it was: the file's time is the key's
        }
        cursor += size;
    }
    return text_;
}

} // namespace vellicor
