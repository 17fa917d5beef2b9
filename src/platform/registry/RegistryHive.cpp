#include "platform/registry/RegistryHive.h"

#include "platform/registry/HiveFormat.h"
#include "platform/registry/RegistryName.h"

#include <algorithm>

namespace vellicor {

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

const HiveKey* RegistryHive::findKey(std::u16string_view path) const {
    const auto found = index_.find(foldCase(path));
    return found == index_.end() ? nullptr : &keys_[found->second];
}

bool RegistryHive::keyExists(std::u16string_view path) const {
    if (path.empty())
        return true;
    std::u16string folded = foldCase(path);
    if (index_.count(folded) != 0)
        return true;
    folded += u'\\';
    const auto next = index_.lower_bound(folded);
    return next != index_.end() && next->first.starts_with(folded);
}

bool RegistryHive::appendKey(HiveKey key) {
    if (!index_.emplace(foldCase(key.path), keys_.size()).second)
        return false;
    keys_.push_back(std::move(key));
    return true;
}

HiveKey& RegistryHive::obtainKey(std::u16string_view path, KeyTime created) {
    if (const auto found = index_.find(foldCase(path)); found != index_.end())
        return keys_[found->second];

    const auto place = std::find_if(keys_.begin(), keys_.end(), [&](const HiveKey& key) {
        return compareKeyPaths(key.path, path) > 0;
    });
    const auto position = static_cast<std::size_t>(place - keys_.begin());
    for (auto& entry : index_)
        if (entry.second >= position)
            ++entry.second;
    index_.emplace(foldCase(path), position);

    HiveKey key;
    key.path = std::u16string(path);
    key.time = created;
    key.leading.push_back('\n'); // the blank line before a block
    key.modified = true;
    return *keys_.insert(place, std::move(key));
}

std::string RegistryHive::serialize() const {
    std::size_t size = header_.size();
    for (const HiveKey& key : keys_)
        size += key.leading.size() + key.text.size();
    std::string out;
    out.reserve(size + 4096);
    out += header_;
    for (const HiveKey& key : keys_) {
        out += key.leading;
        out += key.modified ? formatKeyBlock(key) : key.text;
    }
    return out;
}

} // namespace vellicor
