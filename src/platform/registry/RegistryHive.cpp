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
    return header_.substr(start, header_.find('\n', start) - start);
}

void RegistryHive::setDefect(std::string defect) {
    if (defect_.empty())
        defect_ = std::move(defect);
}

char16_t RegistryHive::foldWide(char16_t unit) {
    return foldNameUnit(unit);
}

std::uint64_t RegistryHive::hashPath(std::u16string_view path) {
    PathHash hash;
    for (const char16_t unit : path)
        hash.add(unit);
    return hash.value();
}

std::u16string RegistryHive::pathOf(std::uint32_t block) const {
    if (parsed_[block])
        return parsed_[block]->path;
    const std::string_view text = std::string_view(text_).substr(blocks_[block].start);
    std::size_t pos = 1;
    std::u16string name;
    parseWineString(text.substr(0, text.find('\n')), pos, ']', name);
    return normalizeKeyPath(name).value_or(std::u16string());
}

bool RegistryHive::changed(std::uint32_t block) const {
    if (!parsed_[block] || !parsed_[block]->modified)
        return false;
    const Block& b = blocks_[block];
    if (b.end == 0)
        return true; // made since the file was read
    const HiveKey& key = *parsed_[block];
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

const HiveKey* RegistryHive::findKeyIn(std::u16string_view path, std::uint32_t& block) const {
    const Entry first{hashPath(path), 0};
    for (auto at = std::lower_bound(keys_.begin(), keys_.end(), first);
         at != keys_.end() && at->pathHash == first.pathHash; ++at) {
        if (compareKeyPaths(pathOf(at->block), path) == 0) {
            block = at->block;
            return &parsedKey(at->block);
        }
    }
    return nullptr;
}

const HiveKey* RegistryHive::findKey(std::u16string_view path) const {
    std::uint32_t block = 0;
    return findKeyIn(path, block);
}

bool RegistryHive::keyExists(std::u16string_view path) const {
    if (path.empty() || findKey(path) != nullptr)
        return true;
    const Entry first{hashPath(path), 0};
    for (auto at = std::lower_bound(ancestors_.begin(), ancestors_.end(), first);
         at != ancestors_.end() && at->pathHash == first.pathHash; ++at) {
        const auto names =
            static_cast<std::size_t>(std::count(path.begin(), path.end(), u'\\')) + 1;
        if (compareKeyPaths(leadingNames(pathOf(at->block), names), path) == 0)
            return true;
    }
    return false;
}

HiveKey& RegistryHive::obtainKey(std::u16string_view path, KeyTime created) {
    std::uint32_t found = 0;
    if (findKeyIn(path, found) != nullptr)
        return *parsed_[found];

    // Wine writes keys in this order, so a binary search finds the place.
    std::uint32_t position = 0;
    for (auto count = static_cast<std::uint32_t>(blocks_.size()); count > 0;) {
        const std::uint32_t half = count / 2;
        if (compareKeyPaths(pathOf(position + half), path) <= 0) {
            position += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    for (auto* entries : {&keys_, &ancestors_})
        for (Entry& entry : *entries)
            if (entry.block >= position)
                ++entry.block;
    const Entry added{hashPath(path), position};
    keys_.insert(std::lower_bound(keys_.begin(), keys_.end(), added), added);
    PathHash hash;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == u'\\') {
            const Entry ancestor{hash.value(), position};
            const auto at =
                std::lower_bound(ancestors_.begin(), ancestors_.end(), Entry{ancestor.pathHash, 0});
            if (at == ancestors_.end() || at->pathHash != ancestor.pathHash)
                ancestors_.insert(at, ancestor);
        }
        hash.add(path[i]);
    }

    auto key = std::make_unique<HiveKey>();
    key->path = std::u16string(path);
    key->time = created;
    key->leading.push_back('\n'); // the blank line before a block
    key->modified = true;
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
            out.append(text_, blocks_[i].leading, blocks_[i].end - blocks_[i].leading);
        }
    }
    return out;
}

// Blocks lie one after the other from the end of the header. The changed ones are replaced in
// place; the text moves along, but is neither copied whole nor held twice.
const std::string& RegistryHive::flatten() {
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
            text_.replace(cursor, size, block);
            size = static_cast<std::uint32_t>(block.size());
            b = Block{cursor, cursor + static_cast<std::uint32_t>(key.leading.size()),
                      cursor + size};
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
